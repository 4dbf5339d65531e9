#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math.h"

namespace korvane {

/// A colour as a model names it.
struct Paint {
    std::string name;
    Vec3 rgb;
    float team = 0;  ///< This much of the team's colour is added.

    bool operator==(const Paint&) const = default;
};

/// One solid of a model. docs/models.md tells what each field looks like.
struct Shape {
    enum class Form { Sphere, Box, Capsule, Cylinder, Cone, Dome, Torus, Wedge, Blob };
    enum class Finish { Glossy, Matte, Unlit, Glowing };
    enum class Shown { WhenLargeEnough, Always, CloseUp };

    /// What a group hands down to its shapes.
    struct Style {
        Finish finish = Finish::Glossy;
        Shown shown = Shown::WhenLargeEnough;
        float opacity = 1;
        float line = 1;     ///< Scales the model's outline.
        float chequer = 0;  ///< The side of a tile, in world units.
        int sides = 0;      ///< 0 leaves them to the tessellation.
        bool flat = false;
    };

    bool isTranslucent() const { return style.opacity < 1 || style.finish == Finish::Glowing || form == Form::Blob; }

    Form form;
    Vec3 size;  ///< Half-extents.
    float round;
    float taper;
    Vec2 bend;
    float sweep;  ///< Degrees of a torus.
    float peak;   ///< Where a wedge's ridge lies along z, from -1 to 1.
    Paint color;
    Paint topColor;
    Style style;
    int limb;
    Mat4 placement;  ///< In its limb.
};

/// The skin of a shape in its limb's space. Triangles share their points, also across a crease.
struct Surface {
    struct Point {
        Vec3 position;
        float along;  ///< From 0 at the bottom to 1 at the top; in a blob, from the rim to the middle.
    };
    struct Triangle {
        std::array<int, 3> corners;
        int patch;  ///< Light is smooth within one patch.
    };

    std::vector<Point> points;
    std::vector<Triangle> triangles;
};

/// `error` is how far the triangles may stray from the true surface, in the units of the shape's size.
Surface tessellate(const Shape& shape, float error);

}  // namespace korvane
