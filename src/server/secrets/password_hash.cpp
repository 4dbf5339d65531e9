/*
 * Hashes passwords and checks them against stored hashes with libsodium.
 */
#include "server/secrets/password_hash.h"

#include <array>

#include <sodium.h>

namespace korvane::server {

Result<std::string> hashPassword(std::string_view password) {
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    // sodium_init() gives 1 when it has run before, so only a negative value is a failure.
    if (sodium_init() < 0 ||
        crypto_pwhash_str(hash.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return Failure{"cannot hash a password"};
    }
    return std::string(hash.data());
}

bool passwordMatches(const std::string& hash, std::string_view password) {
    // If the library cannot start, no password matches.
    return sodium_init() >= 0 && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace korvane::server
