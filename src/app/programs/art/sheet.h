#pragma once

#include <vector>

#include "engine/render/bitmap.h"

namespace korvane {

/// Lays pictures out in rows, from the top left.
class Sheet {
public:
    explicit Sheet(int width) : width(width) {}

    /// Shrinks a premultiplied picture by `reduction`, over a plain background.
    void add(const Bitmap& picture, int reduction);
    void endRow();
    Bitmap compose() const;

private:
    struct Cell {
        glm::ivec2 topLeft;
        Bitmap picture;
    };

    int width;
    glm::ivec2 cursor{0};
    glm::ivec2 used{0};
    std::vector<Cell> cells;
};

}  // namespace korvane
