/*
 * Builds and measures rotations, and moves points, in the left-handed space of the header.
 */
#include "engine/math.h"

#include <cmath>

namespace korvane {

Quat euler(Vec3 degrees) {
    const Vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, axis::up) * glm::angleAxis(radians.x, axis::right) *
           glm::angleAxis(radians.z, axis::forward);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = normalized(forward);
    if (z == Vec3(0)) return glm::identity<Quat>();
    // `up` x `z` points right in this space: y x z = x.
    Vec3 x = normalized(glm::cross(up, z));
    if (x == Vec3(0)) x = normalized(glm::cross(Vec3(z.y, z.z, -z.x), z));  // Along `up`, any roll will do.
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

float heading(Quat rotation) {
    const Vec3 forward = rotation * axis::forward;
    return glm::degrees(std::atan2(forward.x, forward.z));
}

float angleBetween(Vec3 a, Vec3 b) {
    // Needs no unit vectors, and unlike an arc cosine cannot leave its domain through rounding.
    // The result is from 0 to 180.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

Vec3 normalized(Vec3 vector) {
    constexpr float shortest = 1e-5F;
    const float length = glm::length(vector);
    return length > shortest ? vector / length : Vec3(0);
}

Vec3 moveTowards(Vec3 from, Vec3 target, float distance) {
    // Returning `target` itself lets a caller arrive exactly.
    return glm::distance(from, target) <= distance ? target : from + normalized(target - from) * distance;
}

float pingPong(float value, float length) {
    // With length 4, 5 gives 4 - |5 - 4| = 3. `glm::mod` rounds down, so -1 becomes 7 and gives 1.
    return length - std::abs(glm::mod(value, 2 * length) - length);
}

Mat4 compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

}  // namespace korvane
