/*
 * Places pictures from left to right and starts a new row when the next would pass the width.
 * `cursor` is the next free corner and `used` the extent so far, which becomes the size of the
 * whole in `compose`.
 */
#include "app/programs/art/sheet.h"

#include <algorithm>

namespace korvane {
namespace {

constexpr int gap = 4;
const glm::vec4 background{158, 176, 200, 255};
const glm::u8vec4 paper{34, 40, 62, 255};

Bitmap flatten(const Bitmap& picture, int reduction) {
    Bitmap small{picture.size / reduction};
    for (int y = 0; y < small.size.y; ++y) {
        for (int x = 0; x < small.size.x; ++x) {
            glm::vec4 mean{0};
            for (int sample = 0; sample < reduction * reduction; ++sample) {
                // With a reduction of 2, sample 3 is the second pixel of the second row in its
                // block.
                mean += picture.at({x * reduction + sample % reduction, y * reduction + sample / reduction});
            }
            mean /= reduction * reduction;
            // The background fills in what alpha leaves open: at alpha 51 it adds four fifths of
            // itself. Alpha always comes out at 255.
            small.pixels.emplace_back(glm::min(mean + background * (1 - mean.a / 255), 255.0F));
        }
    }
    return small;
}

}  // namespace

void Sheet::add(const Bitmap& picture, int reduction) {
    const glm::ivec2 size = picture.size / reduction;
    if (cursor.x + size.x > width) endRow();
    cells.push_back({cursor, flatten(picture, reduction)});
    used = glm::max(used, cursor + size);
    cursor.x += size.x + gap;
}

void Sheet::endRow() {
    // Does nothing at the start of a row, so a picture wider than the sheet adds no empty row.
    if (cursor.x > 0) cursor = {0, used.y + gap};
}

Bitmap Sheet::compose() const {
    Bitmap whole{used, std::vector(static_cast<std::size_t>(used.x) * used.y, paper)};
    for (const auto& [topLeft, picture] : cells) {
        // Cells are measured from the top, but a bitmap's first row is its lowest.
        const int bottom = used.y - topLeft.y - picture.size.y;
        for (int y = 0; y < picture.size.y; ++y) {
            std::copy_n(&picture.pixels[y * picture.size.x], picture.size.x,
                        &whole.pixels[(bottom + y) * used.x + topLeft.x]);
        }
    }
    return whole;
}

}  // namespace korvane
