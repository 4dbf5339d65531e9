#pragma once

#include <string>
#include <string_view>

#include "base/result.h"

namespace korvane::server {

/// A salted Argon2 hash as one word of ASCII. Slow on purpose.
Result<std::string> hashPassword(std::string_view password);
bool passwordMatches(const std::string& hash, std::string_view password);

}  // namespace korvane::server
