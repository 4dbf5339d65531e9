/*
 * Saves a bitmap as a PNG file, turned over and without its alpha.
 */
#include "engine/render/bitmap.h"

#include <stb_image_write.h>

namespace korvane {

Result<> writePng(const Bitmap& bitmap, const Path& file) {
    std::vector<glm::u8vec3> topFirst;
    topFirst.reserve(bitmap.pixels.size());
    // PNG starts with the top row, the bitmap with the bottom one.
    for (int y = bitmap.size.y - 1; y >= 0; --y) {
        for (int x = 0; x < bitmap.size.x; ++x) topFirst.emplace_back(bitmap.at({x, y}));
    }
    // A stride of 0 stands for tightly packed rows.
    if (!stbi_write_png(file.c_str(), bitmap.size.x, bitmap.size.y, glm::u8vec3::length(), topFirst.data(), 0)) {
        return Failure{"cannot write " + file.string()};
    }
    return {};
}

}  // namespace korvane
