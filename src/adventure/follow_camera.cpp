#include "adventure/follow_camera.h"

#include "adventure/conventions.h"
#include "engine/input/controls.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/description.h"
#include "engine/scene/screen.h"
#include "engine/ui/picture.h"

namespace korvane {
namespace {

constexpr float wallClearance = 0.3F;
/// How far one pixel of the pointer's way tilts its axes.
constexpr float tiltPerPixel = 0.1F;

}  // namespace

void CameraFollowK::describe(Description<CameraFollowK>& type) {
    type.field("target", &CameraFollowK::target);
    type.field("targetOffset", &CameraFollowK::targetOffset);
    type.field("lockRotation", &CameraFollowK::lockRotation);
    type.field("followSpeed", &CameraFollowK::followSpeed);
    type.field("inputRotationSpeed", &CameraFollowK::inputRotationSpeed);
    type.field("mouseFreelook", &CameraFollowK::mouseFreelook);
    type.field("rotateDamping", &CameraFollowK::rotateDamping);
    type.field("waterFilter", &CameraFollowK::waterFilter);
    type.field("avoidClippingTags", &CameraFollowK::avoidClippingTags);
}

void CameraFollowK::onCreate() {
    service<Screen>().setOrientation(ScreenOrientation::Landscape);
    followTarget = scene().createEmpty("Camera Target");
    if (waterFilter) waterFilter->setEnabled(false);
    if (!target) log().error("'CameraFollow script' has no target assigned to it");
    if (mouseFreelook) rotateDamping = 0;
}

void CameraFollowK::onRemove() {
    service<Screen>().setOrientation(ScreenOrientation::Portrait);
}

void CameraFollowK::onFrame() {
    if (!target) return;
    SmoothFollow();
    if (rotateDamping > 0) {
        SmoothLookAt();
    } else {
        object().lookAt(targetPosition());
    }
}

void CameraFollowK::SmoothFollow() {
    const Vec3 focus = targetPosition();
    const Quat turn = inputTurn();
    followTarget->setPosition(focus + turn * followTarget->rotation() * targetOffset);
    followTarget->setRotation(turn * (lockRotation ? target : followTarget)->rotation());

    const Vec3 newPos = blend(object().position(), followTarget->position(), followSpeed * clock().delta());
    const Ray sight{focus, normalized(newPos - focus)};
    const auto hit = service<Physics>().firstHit(sight, glm::distance(newPos, focus) + wallClearance);
    const bool walled = hit && hasAnyTag(hit->collider->object(), avoidClippingTags);
    object().setPosition(walled ? hit->point - sight.direction * wallClearance : newPos);
}

Quat CameraFollowK::inputTurn() {
    const float fullTurn = glm::radians(inputRotationSpeed * clock().delta());
    if (!mouseFreelook) return glm::angleAxis(service<Controls>().axis("CamHorizontal") * fullTurn, axis::up);

    const Vec2 pointer = service<Input>().pointer();
    const Vec2 tilt = (pointer - std::exchange(lastPointer, pointer).value_or(pointer)) * tiltPerPixel;
    return glm::angleAxis(-tilt.y * fullTurn, object().right()) * glm::angleAxis(tilt.x * fullTurn, axis::up);
}

void CameraFollowK::SmoothLookAt() {
    const Quat wanted = lookRotation(targetPosition() - object().position());
    object().setRotation(blend(object().rotation(), wanted, rotateDamping * clock().delta()));
}

void CameraFollowK::showFilter(const Collider& volume, bool shown) {
    if (waterFilter && volume.object().tag() == adventure_tags::water) waterFilter->setEnabled(shown);
}

}  // namespace korvane
