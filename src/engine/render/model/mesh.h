#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/model/model.h"

namespace korvane {

/// A model's triangles as the shaders take them. Outlines are in it too, as hulls turned inside out.
struct Mesh {
    struct Vertex {
        Vec3 position;  ///< In its limb.
        Vec3 normal;    ///< In a hull, the way out; longer than 1 at a sharp corner.
        glm::u8vec4 color;
        glm::u8vec4 traits;  ///< The limb, the share of the team's colour, the `Shape::Finish`.
        float line;          ///< 0 but in a hull.
        float tilesPerUnit;
    };
    enum class Pass { Solid, Chequered, Translucent };
    /// A run of indices that is drawn or culled as one.
    struct Piece {
        Pass pass;
        std::size_t first;
        std::size_t count;
        Extent bounds;
    };

    Mesh(const Model& model, Detail detail, const Palette& palette = {});

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Piece> pieces;
    std::size_t outlineTriangles = 0;
};

}  // namespace korvane
