#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "engine/math.h"

namespace korvane {

class TriangleMesh;

/// A capsule stands along its object's y axis.
enum class ColliderForm { Box, Sphere, Capsule, Triangles };
constexpr std::array<std::string_view, 4> enumNames(ColliderForm) {
    return {"box", "sphere", "capsule", "triangles"};
}

/// The space that a collider takes up in the world.
struct Volume {
    ColliderForm form = ColliderForm::Box;
    Vec3 center{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 size{0};      ///< Half of a box, or of the line at the core of a capsule.
    float radius = 0;  ///< Of a sphere or capsule.
    const TriangleMesh* triangles = nullptr;

    static Volume sphere(Vec3 center, float radius) {
        return {.form = ColliderForm::Sphere, .center = center, .radius = radius};
    }

    /// Whether it is round and its turning makes no difference, as with a unit on the field.
    bool upright() const {
        return form == ColliderForm::Sphere || (form == ColliderForm::Capsule && rotation.x == 0 && rotation.z == 0);
    }
    /// Half its extent where it is thinnest.
    float thickness() const;
    Bounds bounds() const;
};

struct SurfacePoint {
    float distance;
    Vec3 normal;
};

/// The squared distance of a point from a box around the origin. Every convex volume is a box, perhaps a mere line,
/// padded by a radius.
inline float distanceSquaredToBox(Vec3 offset, Vec3 halfSize) {
    // Halving `x + |x|` clamps at zero without a branch, which would be guessed wrong half of the time.
    const auto gapSquared = [&](int side) {
        const float gap = std::abs(offset[side]) - halfSize[side];
        return gap * (gap + std::abs(gap)) / 2;
    };
    return gapSquared(0) + gapSquared(1) + gapSquared(2);
}
inline bool isNear(Vec3 offset, Vec3 halfSize, float distance) {
    return distanceSquaredToBox(offset, halfSize) <= distance * distance;
}
inline bool overlap(const Bounds& a, const Bounds& b) {
    return isNear(a.center - b.center, a.halfSize + b.halfSize, 0);
}
bool overlap(const Volume& a, const Volume& b);
/// Where the ray enters the volume; nowhere if it starts inside.
std::optional<SurfacePoint> entryOf(const Ray& ray, float reach, const Volume& volume);

}  // namespace korvane
