/*
 * Shakes the camera with two timers: one adds a random jolt over and over, the other ends the
 * shake and restores the pose given by the scene.
 */
#include "battle/camera/camera_shake.h"

#include "engine/scene/description.h"

namespace korvane {
namespace {

constexpr float shakeAmt = 0.0875F;  ///< The largest offset of one jolt. The jolts of a shake add up.
constexpr double joltSeconds = 0.01;
constexpr double shakeSeconds = 0.3;

}  // namespace

void shakeCam::describe(Description<shakeCam>& type) {
    type.field("originalCameraPosition", &shakeCam::originalCameraPosition).required();
    type.field("originalRotation", &shakeCam::originalRotation).required();
    type.method("Shake", &shakeCam::Shake);
    type.method("CameraShake", &shakeCam::CameraShake);
    type.method("StopShaking", &shakeCam::StopShaking);
}

// At one jolt every 0.01 seconds for 0.3 seconds, a shake has about 30 jolts.
void shakeCam::Shake() {
    every("CameraShake", 0, joltSeconds);
    after("StopShaking", shakeSeconds);
}

void shakeCam::CameraShake() {
    object().setPosition(object().position() + axis::forward * rng().between(-shakeAmt, shakeAmt));
}

void shakeCam::StopShaking() {
    cancelTimers("CameraShake");
    // The jolts leave the camera at a random offset, so without this each shake would shift it for
    // good.
    object().setPosition(originalCameraPosition);
    object().setRotation(originalRotation);
}

}  // namespace korvane
