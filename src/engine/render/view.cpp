/*
 * Maps between world points and pixels for perspective and orthographic views alike, and tests
 * boxes against the visible volume.
 */
#include "engine/render/view.h"

#include <algorithm>

#include <glm/gtc/matrix_access.hpp>

namespace korvane {

View::View(const Mat4& eyeToWorld, const Mat4& projection, Vec2 size)
    : eyeToWorld(eyeToWorld), projection(projection), worldToClip(projection * glm::inverse(eyeToWorld)), size(size) {}

float View::pixelAt(float depth) const {
    // With a vertical scale of 1 and 1000 pixels of height, a pixel covers 0.02 units at depth 10;
    // orthographic views ignore depth.
    return 2 * (isOrthographic() ? 1 : std::max(depth, 0.0F)) / (std::abs(projection[1][1]) * size.y);
}

Ray View::rayThrough(Vec2 pixel) const {
    const Vec2 aside = (pixel - size / 2.0F) * pixelAt(1);
    const Vec3 offset = right() * aside.x + up() * aside.y;
    return isOrthographic() ? Ray{position() + offset, forward()} : Ray{position(), normalized(forward() + offset)};
}

Vec3 View::toScreen(Vec3 point) const {
    const Vec4 clip = worldToClip * Vec4(point, 1);
    return {(Vec2(clip) / clip.w + 1.0F) * size / 2.0F, depthOf(point)};
}

bool View::sees(const Extent& box) const {
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0F, 1.0F}) {
            const Vec4 plane = glm::row(worldToClip, 3) + side * glm::row(worldToClip, axis);
            // The box's half-extent along the plane's normal. Only a box wholly behind one plane
            // is rejected, so one just outside a corner may still count as seen.
            const float reach = glm::dot(glm::abs(Vec3(plane)), box.size()) / 2;
            if (glm::dot(plane, Vec4(box.center(), 1)) + reach < 0) return false;
        }
    }
    return true;
}

}  // namespace korvane
