/*
 * Answers the questions that units ask about their side and level, and reads status effects out of
 * plain numbers. A side is worked out from this client's own: what it owns is on its side, and
 * what another client owns is on the opposite one.
 */
#include "units/contract.h"

#include <algorithm>

#include "account/kept_state.h"
#include "engine/content/codec.h"
#include "engine/render/camera.h"
#include "engine/render/model_view.h"
#include "engine/scene/scene.h"
#include "platform/rooms/room_view.h"
#include "rules/progression.h"

namespace korvane {

Side localSide(Application& app) {
    // Training comes first, so a `myside` left at red does not count there.
    const KeptState& global = KeptState::Instance(app);
    return !global.isTraining && global.myside == asText(Side::Red) ? Side::Red : Side::Blue;
}

Side sideOf(const RoomView& view) {
    // Has to precede the ownership test, which would give the trainer's cards the player's own
    // side.
    if (placedByTrainer(view.object())) return Side::Red;
    const Side local = localSide(view.app());
    return view.isMine() ? local : opposite(local);
}

int cardLevelOf(const RoomView& view) {
    // A level of 0 becomes 1, and one above the highest becomes the highest.
    return std::clamp(view.level(), 1, rules::highestCardLevel());
}

bool placedByTrainer(Object& object) {
    return object.root().name() == names::trainer;
}

void wearColours(Object& object, Side side) {
    for (const auto& view : object.getAll<ModelView>()) view->team = side == Side::Red ? redTeam : blueTeam;
    for (const auto& child : object.children()) wearColours(*child, side);
}

std::optional<StatusEffect> StatusEffect::from(const std::vector<float>& statusEffectArgs) {
    if (statusEffectArgs.size() < 3) return std::nullopt;
    return StatusEffect{statusEffectArgs[0], static_cast<TintColor>(statusEffectArgs[1]), statusEffectArgs[2]};
}

void shakeCamera(Scene& scene) {
    // By name, since the camera's shaker belongs to the battle that the units know nothing of.
    if (const Ref<Camera> camera = Camera::main(scene.app())) camera->object().deliver("Shake", {});
}

}  // namespace korvane
