#pragma once

#include <string>
#include <string_view>

namespace korvane::server {

/// Capitals and digits that cannot be mistaken for each other, five bits apiece.
constexpr std::string_view readableCharacters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr std::string_view decimalDigits = "0123456789";

/// Text that nobody can guess, drawn from `alphabet`.
std::string randomText(int length, std::string_view alphabet = readableCharacters);

/// 32 hexadecimal digits. It is fast, so it suits long random secrets but not passwords that people choose.
std::string hashOf(std::string_view secret);
/// The same, of `text` under `key`: only who holds the key can make or check it.
std::string keyedHashOf(std::string_view key, std::string_view text);

}  // namespace korvane::server
