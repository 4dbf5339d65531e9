/*
 * Keeps the program, the painted forms and the pending vertices between calls; `flush` has to
 * follow the `add` calls whose quads it is to show.
 */
#pragma once

#include <span>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/line.h"
#include "engine/render/speck.h"
#include "engine/render/view.h"

namespace korvane {

/// Collects specks and ribbons, and draws them in that order with one call.
class SpeckPainter {
public:
    SpeckPainter();

    void add(const Speck& speck, const View& view);
    void add(const Line& line, const View& view);
    void flush(const View& view);

private:
    // The GPU reads this layout through the sizes and offsets in the constructor, so a changed
    // field needs a change there and in the shader's inputs.
    struct Vertex {
        Vec3 position;
        Vec2 texel;
        glm::u8vec4 color;
    };

    void addRibbon(std::span<const Line::Knot> course, float scale, glm::u8vec4 color, Speck::Form form,
                   const View& view);
    void addQuad(const std::array<Vertex, 4>& corners);

    gl::Shader shader;
    gl::Texture forms;
    gl::Geometry geometry;
    std::vector<Vertex> vertices;
};

}  // namespace korvane
