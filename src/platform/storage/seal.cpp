/*
 * Encrypts text with a key kept in a file, and writes the result as hex. A sealed text is the
 * nonce, then sodium's authentication tag and the encrypted bytes, so `open` needs nothing but
 * that text and the same key.
 */
#include "platform/storage/seal.h"

#include <stdexcept>

#include <sodium.h>

namespace korvane {
namespace {

constexpr std::size_t nonceSize = crypto_secretbox_NONCEBYTES;
// That is 24 + 16 = 40 bytes: a secret of 10 bytes makes a box of 50, or 100 hex digits.
constexpr std::size_t overhead = nonceSize + crypto_secretbox_MACBYTES;
constexpr std::size_t secretSize = 24;

unsigned char* bytesOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Must precede any other use of sodium. Repeating it does no harm, since a second call returns 1.
void startSodium() {
    if (sodium_init() < 0) throw std::runtime_error("the system gives no random numbers");
}

std::string randomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    randombytes_buf(bytes.data(), count);
    return bytes;
}

std::string toHex(std::string_view bytes) {
    std::string hex(2 * bytes.size(), '\0');
    // Sodium also writes a closing zero, which lands on the string's own terminator.
    sodium_bin2hex(hex.data(), hex.size() + 1, bytesOf(bytes), bytes.size());
    return hex;
}

std::string fromHex(std::string_view hex) {
    std::string bytes(hex.size() / 2, '\0');
    const int status = sodium_hex2bin(bytesOf(bytes), bytes.size(), hex.data(), hex.size(), nullptr, nullptr, nullptr);
    return status == 0 ? bytes : "";
}

}  // namespace

Seal::Seal(const Path& keyFile, const Log& log) : key(readFile(keyFile).value_or("")) {
    startSodium();
    if (key.size() == crypto_secretbox_KEYBYTES) return;

    if (!key.empty()) log.warning("{} is damaged; what it sealed is lost", keyFile.string());
    // If the new key cannot be written, it still works for this object, but a later run cannot
    // open what it sealed.
    key = randomBytes(crypto_secretbox_KEYBYTES);
    if (const auto written = writeFileAtomically(keyFile, key); !written) log.error("{}", written.error());
}

std::string Seal::close(std::string_view secret) const {
    // Each call needs a fresh nonce, as using one twice with the same key would reveal how the
    // secrets relate.
    std::string box = randomBytes(nonceSize);
    box.resize(overhead + secret.size());
    crypto_secretbox_easy(bytesOf(box) + nonceSize, bytesOf(secret), secret.size(), bytesOf(box), bytesOf(key));
    return toHex(box);
}

std::string Seal::open(std::string_view sealed) const {
    const std::string box = fromHex(sealed);
    // Without this test the subtraction below would wrap round to a huge size.
    if (box.size() < overhead) return "";

    std::string secret(box.size() - overhead, '\0');
    const int status = crypto_secretbox_open_easy(bytesOf(secret), bytesOf(box) + nonceSize, box.size() - nonceSize,
                                                  bytesOf(box), bytesOf(key));
    return status == 0 ? secret : "";
}

std::string makeSecret() {
    startSodium();
    return toHex(randomBytes(secretSize));
}

}  // namespace korvane
