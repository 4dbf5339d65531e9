/*
 * Makes random text and hexadecimal hashes with libsodium; each public function first makes sure
 * that the library is ready, and throws if it is not.
 */
#include "server/secrets/tokens.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>
#include <sodium.h>

namespace korvane::server {
namespace {

void requireSodium() {
    // A local static is initialised once, even when several threads arrive together, and later
    // calls reuse the result.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("the system offers no secure random numbers");
}

}  // namespace

std::string randomText(int length, std::string_view alphabet) {
    requireSodium();
    std::string text(static_cast<std::size_t>(length), ' ');
    // Picks evenly from the alphabet, where a plain remainder could favour its first characters.
    // The alphabet must not be empty.
    for (char& character : text) character = alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
    return text;
}

std::string hashOf(std::string_view secret) {
    requireSodium();
    std::array<unsigned char, crypto_generichash_BYTES_MIN> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                       nullptr, 0);
    return fmt::format("{:02x}", fmt::join(hash, ""));
}

std::string keyedHashOf(std::string_view key, std::string_view text) {
    requireSodium();
    // Any key text becomes a key of the length that the hash takes.
    const std::string keyBytes = hashOf(key);
    std::array<unsigned char, crypto_generichash_BYTES_MIN> hash{};
    // `keyBytes` holds 32 hexadecimal digits, within the 16 to 64 bytes that libsodium takes as a
    // key here.
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                       reinterpret_cast<const unsigned char*>(keyBytes.data()), keyBytes.size());
    return fmt::format("{:02x}", fmt::join(hash, ""));
}

}  // namespace korvane::server
