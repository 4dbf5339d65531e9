#pragma once

#include <cstddef>
#include <string_view>

namespace korvane::wire {

/// Every HTTP request carries its device's credential in this header: random text that the device makes up once.
/// The server keeps only its hash.
constexpr std::string_view deviceCredentialHeader = "X-Korvane-Device";
/// A shorter one counts as none.
constexpr std::size_t shortestDeviceCredential = 16;

}  // namespace korvane::wire
