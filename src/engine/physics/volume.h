#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "engine/math.h"

namespace korvane {

class TriangleMesh;

/// A capsule stands along its object's y axis.
enum class Form { Box, Sphere, Capsule, Triangles };
constexpr std::array<std::string_view, 4> enumNames(Form) {
    return {"box", "sphere", "capsule", "triangles"};
}

/// The space that a collider takes up in the world.
struct Volume {
    Form form = Form::Box;
    Vec3 center{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 size{0};      ///< Half of a box, or of the line at the core of a capsule.
    float radius = 0;  ///< Of a sphere or capsule.
    const TriangleMesh* triangles = nullptr;

    static Volume sphere(Vec3 center, float radius) {
        return {.form = Form::Sphere, .center = center, .radius = radius};
    }

    bool round() const { return form == Form::Sphere || form == Form::Capsule; }
    /// Half its extent where it is thinnest.
    float thickness() const;
    Bounds bounds() const;
};

struct SurfacePoint {
    float distance;
    Vec3 normal;
};

inline bool overlap(const Bounds& a, const Bounds& b) {
    const Vec3 gap = glm::abs(a.center - b.center) - a.halfSize - b.halfSize;
    return std::max({gap.x, gap.y, gap.z}) <= 0;
}
bool overlap(const Volume& a, const Volume& b);
/// Where the ray enters the volume; nowhere if it starts inside.
std::optional<SurfacePoint> entryOf(const Ray& ray, float reach, const Volume& volume);

}  // namespace korvane
