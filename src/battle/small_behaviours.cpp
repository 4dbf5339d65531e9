/*
 * Small actions that animations, buttons or other components trigger by the names registered here,
 * plus one steady spin. A name must stay as it is, since callers pass it as text.
 */
#include "battle/small_behaviours.h"

#include "engine/audio/audio.h"
#include "engine/scene/description.h"
#include "units/contract.h"

namespace korvane {

void playSound::describe(Description<playSound>& type) {
    type.method("playHit", &playSound::playHit);
}

void playSound::playHit(const std::string& sound) {
    if (object().tag() != tags::ghost) service<Audio>().playOnce(Asset<Sound>::named(app().content(), sound));
}

void destroyme::describe(Description<destroyme>& type) {
    type.method("destroyMe", &destroyme::destroyMe).remote();
}

void disabler::describe(Description<disabler>& type) {
    type.method("disableMe", &disabler::disableMe);
}

void BetterRotationScript::describe(Description<BetterRotationScript>& type) {
    type.field("degreesPerSecond", &BetterRotationScript::degreesPerSecond);
}

void BetterRotationScript::onFrame() {
    // Scaled by the frame's length, so the speed doesn't depend on the frame rate: 120 degrees a
    // second over 0.05 seconds is 6 degrees.
    object().setLocalRotation(object().localRotation() * euler({0, degreesPerSecond * clock().delta(), 0}));
}

}  // namespace korvane
