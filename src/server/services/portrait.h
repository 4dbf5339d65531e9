#pragma once

#include <cstdint>
#include <string>

namespace korvane::server {

/// A square PNG of a cartoon face. The same seed always gives the same face.
std::string drawPortrait(std::uint64_t seed, int size);

}  // namespace korvane::server
