#pragma once

#include "engine/color.h"
#include "engine/render/model/extent.h"

namespace korvane {

template <class T>
class Description;

/// How the world lands on a picture of `size` pixels.
struct View {
    View(const Mat4& eyeToWorld, const Mat4& projection, Vec2 size);

    Vec3 right() const { return eyeToWorld[0]; }
    Vec3 up() const { return eyeToWorld[1]; }
    Vec3 forward() const { return eyeToWorld[2]; }
    Vec3 position() const { return eyeToWorld[3]; }
    bool isOrthographic() const { return projection[2][3] == 0; }
    /// How far ahead of the eye.
    float depthOf(Vec3 point) const { return glm::dot(point - position(), forward()); }
    /// The world units that one pixel covers at `depth`.
    float pixelAt(float depth) const;
    Ray rayThrough(Vec2 pixel) const;
    /// The pixel, from the bottom left, and the depth.
    Vec3 toScreen(Vec3 point) const;
    bool sees(const Extent& box) const;

    Mat4 eyeToWorld;
    Mat4 projection;
    Mat4 worldToClip;
    Vec2 size;
};

/// The light and air of a scene. The colours of sun and shade multiply a surface's own.
struct Lighting {
    static void describe(Description<Lighting>& type);

    /// As seen by a camera that heads along z: the light turns with the camera, so both sides see one picture.
    Vec3 toSun{-0.5F, 0.72F, -0.48F};
    Color sun{1.04F, 1, 0.92F};
    Color shade{0.56F, 0.58F, 0.76F};
    Color rim{0.18F, 0.27F, 0.44F};
    Color fog;
    Vec2 fogRange{0};  ///< The depths at which fog begins and hides all; none when they are equal.
};

}  // namespace korvane
