#pragma once

#include "engine/math.h"
#include "engine/render/gl.h"

namespace korvane {

/// Fills what no solid has covered yet.
class Backdrop {
public:
    enum class Kind { Gradient, Sunburst };

    explicit Backdrop(Kind kind);

    /// From the bottom to the top, or from the middle outward.
    void draw(Vec3 from, Vec3 to, float aspect = 1);

private:
    gl::Shader shader;
    gl::Geometry cover{sizeof(Vec2), {{2, 0}}};
};

}  // namespace korvane
