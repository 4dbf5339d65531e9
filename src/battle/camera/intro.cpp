/*
 * Runs the camera through the intro and into the battle. One component waits out the intro, then
 * sets the battle pose, switches on the deploy areas and, for red, changes the camera. The other
 * moves the camera frame by frame from an opening shot to the pose it finds at its start. Both use
 * the same battle pitch and size, so the flight ends in the framing that the battle keeps.
 */
#include "battle/camera/intro.h"

#include "battle/camera/camera_shake.h"
#include "battle/hand/deploy_area.h"
#include "battle/trainer.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/scene/description.h"
#include "platform/rooms/rooms.h"
#include "units/contract.h"

namespace korvane {
namespace {

constexpr float battlePitch = 63.769F;
constexpr float battleSize = 52.2F;
/// Past the vertical and with a negative size, a camera sees the field as red does.
constexpr float overturnedPitch = 116;
constexpr Vec3 labelAnglesForRed{90, 180, 0};

// The ears go with the camera, so sound is heard from the camera that is switched on.
void switchCamera(Object& camera, bool on) {
    camera.get<Camera>()->setEnabled(on);
    camera.get<Ears>()->setEnabled(on);
}

}  // namespace

void camOriginalPos::describe(Description<camOriginalPos>& type) {
    type.field("originalPos", &camOriginalPos::originalPos).required();
    type.field("isTraining", &camOriginalPos::isTraining);
    type.field("secondCamera", &camOriginalPos::secondCamera);
}

Routine camOriginalPos::waitForBattle() {
    co_await seconds(introSeconds);

    object().setPosition(originalPos);
    object().setRotation(euler({battlePitch, 0, 0}));
    get<Camera>()->orthographicSize = battleSize;
    // Both areas are switched on for either player. DotClick::onFrame ignores input on the one
    // that is not of the local side.
    for (const Side side : {Side::Blue, Side::Red}) scene().find<DotClick>(names::mainAreaOf(side))->setEnabled(true);
    if (isTraining) scene().find<Trainer>(names::trainer)->setEnabled(true);
    // The battle has begun, and no scene of the master's may end it here.
    service<Rooms>().setSceneSync(false);
    // Comes last, because it replaces the pitch and size set above.
    if (localSide(app()) == Side::Red) changeToRedCamera();
}

void camOriginalPos::changeToRedCamera() {
    switchCamera(object(), false);
    get<shakeCam>()->setEnabled(false);
    setEnabled(false);
    if (secondCamera) {
        switchCamera(*secondCamera, true);
        // Red looks from the opposite end, so the hit point texts are turned half round.
        for (const auto& label : scene().findAllByTag(tags::hitPointsText))
            label->setRotation(euler(labelAnglesForRed));
    }
    get<Camera>()->orthographicSize = -battleSize;
    // 116 is close to 180 - 63.769, the battle pitch mirrored across the vertical.
    object().setRotation(euler({overturnedPitch, 0, 0}));
}

void CameraFlight::Shot::describe(Description<Shot>& type) {
    type.field("focus", &Shot::focus);
    type.field("pitch", &Shot::pitch).required();
    type.field("yaw", &Shot::yaw);
    type.field("size", &Shot::size).required();
}

void CameraFlight::describe(Description<CameraFlight>& type) {
    type.field("opening", &CameraFlight::opening).required();
    type.field("duration", &CameraFlight::duration).required();
}

Routine CameraFlight::fly() {
    // How far the camera must look along its own direction to reach the ground at y = 0. At height
    // 45 with forward.y at -0.9 it is 50. The camera has to look downwards for this to hold.
    const float distance = -object().position().y / object().forward().y;
    // Has to be read before the first call of frame(), which moves the camera away from the pose
    // of the scene.
    const Shot closing{object().position() + object().forward() * distance, battlePitch, 0, battleSize};
    const double began = clock().now();

    for (float progress = 0; progress < 1;) {
        progress = static_cast<float>(clock().now() - began) / duration;
        // Halfway through, 0.5 squared is 0.25 and smoothstep makes it about 0.16. Focus, pitch
        // and size have then barely begun to change, while the yaw, which follows the plain
        // progress, is half done.
        const float eased = glm::smoothstep(0.F, 1.F, progress * progress);
        frame({blend(opening.focus, closing.focus, eased), blend(opening.pitch, closing.pitch, eased),
               blend(opening.yaw, closing.yaw, progress), blend(opening.size, closing.size, eased)},
              distance);
        co_await nextFrame;
    }
}

void CameraFlight::frame(const Shot& shot, float distance) {
    // Shots are written for blue. For red, a half turn about the world's vertical axis takes a
    // focus at (x, y, z) to (-x, y, -z).
    const Quat toOwnEnd = euler({0, localSide(app()) == Side::Red ? 180 : 0, 0});
    object().setRotation(toOwnEnd * euler({shot.pitch, shot.yaw, 0}));
    // Uses the forward direction of the rotation just set, so the two calls cannot change places.
    object().setPosition(toOwnEnd * shot.focus - object().forward() * distance);
    get<Camera>()->orthographicSize = shot.size;
}

}  // namespace korvane
