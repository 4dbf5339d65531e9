#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Space is left-handed: x right, y up, z forward. Angles are degrees.
namespace korvane {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace axis {
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 forward{0, 0, 1};
}  // namespace axis

struct Ray {
    Vec3 origin;
    Vec3 direction;  ///< Of length 1.
};

/// A box along the axes.
struct Bounds {
    Vec3 center;
    Vec3 halfSize;
};

/// A set of the 32 layers.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask all() { return {~0U}; }
    static constexpr LayerMask of(int layer) { return {1U << layer}; }
    constexpr bool has(int layer) const { return (bits >> layer & 1U) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
};

/// Turns about z, then x, then y.
Quat euler(Vec3 degrees);
/// The rotation that points the z axis along `forward`; none for a zero vector.
Quat lookRotation(Vec3 forward, Vec3 up = axis::up);
/// The turn about the vertical, from -180 to 180.
float heading(Quat rotation);
float angleBetween(Vec3 a, Vec3 b);
/// Of length 1, or zero when `vector` has no direction.
Vec3 normalized(Vec3 vector);
/// At most `distance` toward `target`, and never past it.
Vec3 moveTowards(Vec3 from, Vec3 target, float distance);
/// Runs from 0 to `length` and back as `value` grows.
float pingPong(float value, float length);
Mat4 compose(Vec3 position, Quat rotation, Vec3 scale);

/// From `a` to `b`, with `t` held between 0 and 1.
template <class T>
T blend(const T& a, const T& b, float t) {
    return a + (b - a) * glm::clamp(t, 0.F, 1.F);
}
inline Quat blend(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, glm::clamp(t, 0.F, 1.F)));
}

}  // namespace korvane
