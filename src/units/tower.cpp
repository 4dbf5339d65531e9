/*
 * Each step measures the distance to the target and fires if it is in reach, or else scans for a
 * troop to aim at. Strength is read from the player's level after a short wait, and once more if
 * the level comes in later. A blow goes from `decreaseHealth` through a call to all clients, so
 * each copy subtracts it, may fall by it and sends on the new width of the bar. Rage and freeze
 * touch nothing but `speedDelay`, which is read at each shot.
 */
#include "units/tower.h"

#include "account/account.h"
#include "account/kept_state.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/model_view.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "platform/rooms/rooms.h"
#include "units/projectile.h"

namespace korvane {
namespace {

/// Long enough for the opponent's level to arrive.
constexpr double strengthDelay = 2;

}  // namespace

void towerL::describe(Description<towerL>& type) {
    type.base<Tinted>();
    type.field("gm", &towerL::gm).required();
    type.field("at", &towerL::at);
    type.field("attackRange", &towerL::attackRange);
    type.field("speedDelay", &towerL::speedDelay);
    type.field("towerArrow", &towerL::towerArrow).required();
    type.field("spawnPoint", &towerL::spawnPoint).required();
    type.field("debriRock", &towerL::debriRock).required();
    type.field("debriWood", &towerL::debriWood).required();
    type.field("debriTower", &towerL::debriTower).required();
    type.field("king", &towerL::king);
    type.field("canvas", &towerL::canvas).required();
    type.field("slider", &towerL::slider).required();
    type.field("hitPointsText", &towerL::hitPointsText).required();
    type.field("shoot", &towerL::shoot);
    type.field("hit", &towerL::hit);
    type.state("hitPoints", &towerL::hitPoints);
    type.state("isdestroyed", &towerL::isdestroyed);
    type.state("enemyState", &towerL::enemyState);
    type.state("bestTarget", &towerL::bestTarget);
    // `decreaseHealth` and `SeatHealth` call these two through the view by name, so the strings
    // here and there have to change together.
    type.method("SeatHealth", &towerL::SeatHealth).remote();
    type.method("SeatHealthBar", &towerL::SeatHealthBar).remote();
    type.method("switchTarget", &towerL::switchTarget).remote().ownersAlone();
    type.method("gainRageCR", &towerL::gainRageCR);
    type.method("gainFreezeCR", &towerL::gainFreezeCR);
    type.method("callAttackMethod", &towerL::callAttackMethod);
    type.method("callIddleMethod", &towerL::callIddleMethod);
    type.method("iddle", &towerL::iddle);
    type.method("SetLayer", &towerL::SetLayer);
}

void towerL::onStart() {
    // Kept before any effect can change the delay, since both effects end by copying this value
    // back.
    oldDelay = speedDelay;
    side = object().name().ends_with("_r") ? Side::Red : Side::Blue;
    wearColours(object(), side);
    start(takeStrength());
}

Routine towerL::takeStrength() {
    co_await seconds(strengthDelay);
    strong = true;
    applyStrength();
}

void towerL::levelArrived() {
    // Before the first wait is over there is nothing to do, as `takeStrength` will read the level
    // itself. A fallen tower is left out so that new hit points cannot lift it above 0 again.
    if (strong && !isdestroyed) applyStrength();
}

void towerL::applyStrength() {
    const KeptState& global = KeptState::Instance(app());
    // In training both sides use the player's own level.
    const int level = global.isTraining || side == localSide(app()) ? global.playerLevel : global.enLvl;
    const auto strength = [&](std::string_view stat) { return Account::getTowershp(object().name(), stat, level); };
    // Carries the damage over to the new maximum: 700 left of 1000 means 300 taken, so a new 1200
    // becomes 900.
    const float taken = maxhitpoints - hitPoints;
    maxhitpoints = strength("mhp");
    hitPoints = strength("hp") - taken;
    damage = strength("dmg");
    hitPointsText->setText(floatText(hitPoints));
}

void towerL::onStep() {
    if (isdestroyed) return;

    if (bestTarget) distanceToTarget = object().distanceTo(*bestTarget);
    if (bestTarget && distanceToTarget < attackRange) {
        callAttackMethod();
        attack();
    } else {
        callIddleMethod();
        iddle();
    }
}

/// Of the troops in range the newest is taken. With none in range the old target stays.
void towerL::iddle() {
    const Filter enemies = Filter::solid(LayerMask::of(layersOf(side).enemyLayer));
    for (const auto& collider : service<Physics>().within(object().position(), attackRange, enemies)) {
        Object& found = collider->object();
        // This is the same distance and limit that `onStep` tests, so a troop taken here can be
        // attacked in the next step if it stays in reach. Each match overwrites the one before.
        if (tags::isTroop(found.tag()) && object().distanceTo(found) < attackRange) bestTarget = found;
    }
}

void towerL::onOverlapBegin(Collider& other) {
    Object& entered = other.object();
    if (entered.layer() != layersOf(side).enemyLayer || !tags::isTroop(entered.tag())) return;
    // Compared with the distance from the last step that had a target, so a newcomer takes over
    // only when it is nearer.
    if (object().distanceTo(entered) < distanceToTarget) bestTarget = entered;
}

void towerL::attack() {
    if (!at || !clock().reached(nextDamageEvent)) return;
    const Ref<Vulnerable> health = bestTarget->get<Vulnerable>();
    // `nextDamageEvent` is left alone here, so no shot is spent and a living target can be fired
    // at without a new wait.
    if (!health || health->isdestroyed) return callIddleMethod();

    // A change of pace counts from the next shot on: with a delay of 1, a shot at 10 allows
    // another at 11, even if a rage begins at 10.5.
    nextDamageEvent = clock().now() + speedDelay;
    get<Speaker>()->playOnce(shoot);
    if (const auto animator = object().getInChildren<Animator>()) animator->setTrigger("attak");
    towerAttack::fire(towerArrow, *spawnPoint, bestTarget, damage, layersOf(side));
}

void towerL::switchTarget(int viewid, const std::string& besttarget) {
    if (viewid != view().id()) return;
    const Ref<Object> named = scene().find(besttarget);
    // An unknown name or a friend's leaves the present target in place.
    if (named && named->layer() == layersOf(side).enemyLayer) bestTarget = named;
}

void towerL::decreaseHealth(float troop_damage) {
    if (gm->blowsCount()) view().callAll("SeatHealth", troop_damage, view().id());
}

void towerL::hitsound() {
    get<Speaker>()->playOnce(hit);
}

void towerL::SeatHealth(float troop_damage, int /*viewid*/) {
    // The other client names the amount: a hit never heals, and none is larger than the game's largest.
    if (troop_damage > gm->catalogue().largestHit()) return;
    hitPoints -= std::max(troop_damage, 0.F);
    hitPointsText->setText(floatText(hitPoints));
    if (hitPoints <= 0) destroyMe();
    // The bar takes a fraction, 300 of 1200 being 0.25, and is held at 0 once the hit points run
    // below it.
    view().callAll("SeatHealthBar", hitPoints > 0 ? hitPoints / maxhitpoints : 0);
    cColors(hitFlash.args());
}

void towerL::SeatHealthBar(float health) {
    const Vec3 scale = slider->localScale();
    slider->setLocalScale({health, scale.y, scale.z});
}

void towerL::destroyMe() {
    // Hits that land after the fall find the hit points still at or below 0 and ask for it again;
    // the exchange lets just the first call through.
    if (std::exchange(isdestroyed, true)) return;

    get<Speaker>()->play();
    gm->markDead(object().name());
    canvas->hide();
    rend->setEnabled(false);
    if (king) king->hide();
    debriTower->show();
    shakeCamera(scene());
    scene().find<towerL>(names::towersOf(side).king)->at = true;

    // Each client's copy falls by itself, so without this test the debris would be created once
    // per client.
    if (!view().isMine()) return;
    for (const auto& debris : {debriRock, debriWood}) {
        service<Rooms>().create(debris, object().position(), object().rotation());
    }
}

void towerL::gainRageCR(const std::vector<float>& statusEffectArgs) {
    enraged.receive(
        *this, statusEffectArgs, [this](const StatusEffect& rage) { speedDelay *= rage.factor; },
        [this] { speedDelay = oldDelay; });
}

// The message's own factor goes unused here, unlike for troops; `frozenDelayFactor` sets the new
// delay.
void towerL::gainFreezeCR(const std::vector<float>& statusEffectArgs) {
    frozen.receive(
        *this, statusEffectArgs, [this](const StatusEffect&) { speedDelay *= frozenDelayFactor; },
        [this] { speedDelay = oldDelay; });
}

}  // namespace korvane
