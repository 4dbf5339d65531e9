/*
 * Turns the pose of a camera's object into a view and its projection. Screen conversions and
 * drawing meet in viewFrom: the conversions pass the object's matrix and the screen's size, while
 * drawing passes the drawn matrix and a size of the caller's choice. Enabling and disabling a
 * camera enter it in a roster and take it out, and main picks from the end of that roster.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/description.h"
#include "engine/scene/roster.h"
#include "engine/scene/screen.h"

namespace korvane {
namespace {

// Keeps the orthographic box from shrinking to no height, which would divide by zero, when the
// size or the object's scale is 0.
constexpr float smallestSize = 1e-3F;

}  // namespace

void Lighting::describe(Description<Lighting>& type) {
    type.field("toSun", &Lighting::toSun);
    type.field("sun", &Lighting::sun);
    type.field("shade", &Lighting::shade);
    type.field("rim", &Lighting::rim);
    type.field("fog", &Lighting::fog);
    type.field("fogRange", &Lighting::fogRange);
}

void Camera::describe(Description<Camera>& type) {
    type.field("orthographic", &Camera::orthographic);
    type.field("orthographicSize", &Camera::orthographicSize);
    type.field("fieldOfView", &Camera::fieldOfView);
    type.field("nearest", &Camera::nearest);
    type.field("farthest", &Camera::farthest);
    type.field("skyTop", &Camera::skyTop);
    type.field("skyBottom", &Camera::skyBottom);
    type.field("light", &Camera::light);
}

Ref<Camera> Camera::main(Application& app) {
    const auto cameras = app.service<Roster<Camera>>().members();
    return cameras.empty() ? nullptr : Ref<Camera>(*cameras.back());
}

void Camera::onEnable() {
    service<Roster<Camera>>().join(*this);
}

void Camera::onDisable() {
    service<Roster<Camera>>().leave(*this);
}

float Camera::aspect() const {
    const Vec2 size = service<Screen>().size;
    return size.x / size.y;
}

Ray Camera::rayThrough(Vec2 screenPoint) const {
    return viewFrom(object().matrix(), service<Screen>().size).rayThrough(screenPoint);
}

Vec3 Camera::toScreen(Vec3 worldPoint) const {
    return viewFrom(object().matrix(), service<Screen>().size).toScreen(worldPoint);
}

View Camera::view(Vec2 pictureSize) const {
    return viewFrom(object().drawnMatrix(), pictureSize);
}

View Camera::viewFrom(const Mat4& pose, Vec2 pictureSize) const {
    const float flip = orthographic && orthographicSize < 0 ? -1 : 1;
    // Normalizing takes the object's scale out of the axes. A flip turns x and y together, which
    // is a half turn about z and so does not mirror the picture.
    const Mat4 eye{flip * glm::normalize(pose[0]), flip * glm::normalize(pose[1]), glm::normalize(pose[2]), pose[3]};
    const float ratio = pictureSize.x / pictureSize.y;
    if (!orthographic) return {eye, glm::perspective(glm::radians(fieldOfView), ratio, nearest, farthest), pictureSize};

    // With a leastAspect of 1, a ratio of 0.5 doubles the height, and the width stays as it is at
    // 1.
    const float widening = std::max(1.F, leastAspect / ratio);
    const float half = std::max(std::abs(orthographicSize) * widening * glm::length(pose[1]), smallestSize);
    return {eye, glm::ortho(-half * ratio, half * ratio, -half, half, nearest, farthest), pictureSize};
}

}  // namespace korvane
