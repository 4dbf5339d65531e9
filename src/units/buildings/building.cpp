/*
 * Makes placed buildings lose health at a steady rate and takes them down. Building and Decay each
 * start a repeating timer that calls their decay by its registered name, and destroyMe has the
 * holder removed through destroyPun and leaves debris.
 */
#include "units/buildings/building.h"

#include "engine/animation/animator.h"
#include "engine/scene/description.h"
#include "platform/rooms/rooms.h"
#include "units/health.h"

namespace korvane {
namespace {

constexpr float decayInterval = 1;
constexpr float decayDamage = 10;

}  // namespace

void Building::describe(Description<Building>& type) {
    type.base<PlacedUnit>();
    type.field("debriRock", &Building::debriRock).required();
    type.field("debriWood", &Building::debriWood).required();
    type.method("decreaseHealth", &Building::decay);
    type.method("dieTimer", &Building::decay);
    type.method("destroyMe", &Building::destroyMe);
    type.method("destroyPun", &Building::destroyPun).remote().ownersAlone();
}

void Building::onCreate() {
    PlacedUnit::onCreate();
    // The timer finds decay by name, so decayTimer must be one registered above. The first 10
    // points go after one second.
    every(decayTimer, decayInterval, decayInterval);
}

void Building::setAnimationSpeed(float speed) {
    if (animcontroller) animcontroller->speed = speed;
}

void Building::decay() {
    basetroop->decreaseHealth(decayDamage);
}

void Building::destroyMe() {
    // Leaves the work to the owner's copy; otherwise each client that got here would send the call
    // and create debris of its own.
    if (!view().isMine()) return;
    view().callAll("destroyPun", view().id());
    for (const auto& debris : {debriRock, debriWood}) {
        service<Rooms>().create(debris, object().position(), object().rotation());
    }
}

void Building::destroyPun(int /*viewid*/) {
    // Removes the holder, and the building goes with it.
    object().parent()->remove();
}

void Decay::describe(Description<Decay>& type) {
    type.method("dieTimer", &Decay::decay);
}

void Decay::onCreate() {
    every("dieTimer", decayInterval, decayInterval);
}

void Decay::decay() {
    get<baseTroop>()->decreaseHealth(decayDamage);
}

}  // namespace korvane
