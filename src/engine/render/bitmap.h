#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "base/files.h"

namespace korvane {

/// A picture in main memory: red, green, blue and alpha bytes, bottom row first, as the graphics driver keeps them.
struct Bitmap {
    glm::ivec2 size;
    std::vector<glm::u8vec4> pixels;

    glm::u8vec4 at(glm::ivec2 point) const { return pixels[point.y * size.x + point.x]; }
};

/// Saves the colours without their alpha, as a screen would show them.
Result<> writePng(const Bitmap& bitmap, const Path& file);

}  // namespace korvane
