#include "units/troops/shadow_troop.h"

#include "engine/animation/animator.h"
#include "engine/scene/description.h"
#include "units/health.h"

namespace korvane {
namespace {

constexpr float windUpSeconds = 1.5F;
/// From its target to where it reappears, for both sides alike.
constexpr Vec3 arrivalOffset{0, 0, -5};
constexpr float ownBlastDamage = 9999;

}  // namespace

void baseGDTBSS::describe(Description<baseGDTBSS>& type) {
    type.base<MeleeTroop>();
    type.field("isShadowStep", &baseGDTBSS::isShadowStep);
    type.field("explode", &baseGDTBSS::explode);
    type.method("startCharge", &baseGDTBSS::startCharge).remote();
    type.method("cancelAnim", &baseGDTBSS::cancelAnim).remote();
}

void baseGDTBSS::closeIn() {
    if (!isShadowStep || state != EnemyState::attackTroop) return walk();
    halt();
    if (!charge.done()) return;
    view().callAll("startCharge", view().id());
    charge = start(goCharge(windUpSeconds));
}

Routine baseGDTBSS::goCharge(float windUp) {
    co_await seconds(windUp);
    // A victim that died on the way leaves a tower or a building as the target, which may stand across the field:
    // the step is called off.
    if (bestTarget && bestTarget->tag() == tags::troop) {
        object().setPosition(bestTarget->position() + arrivalOffset);
        object().send("announceJump");
        if (explode) blowUp();
    }
    isShadowStep = false;
    view().callAll("cancelAnim", view().id());
}

void baseGDTBSS::blowUp() {
    if (const auto victim = bestTarget->get<baseTroop>()) {
        victim->hitsound();
        victim->decreaseHealth(troop_damage);
    }
    basetroop->decreaseHealth(ownBlastDamage);
}

void baseGDTBSS::startAnim(int /*viewid*/) {
    setFlag("attack", true);
}

void baseGDTBSS::startCharge(int /*viewid*/) {
    setFlag("charge", true);
}

void baseGDTBSS::cancelAnim(int /*viewid*/) {
    setFlag("attack", false);
    setFlag("charge", false);
}

void baseGDTBSS::setFlag(std::string_view name, bool value) {
    if (animcontroller) animcontroller->setFlag(name, value);
}

}  // namespace korvane
