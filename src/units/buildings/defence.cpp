/*
 * Lets a building pick a target and hit it at a steady pace. Each frame the owner's copy looks for
 * a target if it has none, measures the distance, and then idles or attacks: a beam does its
 * damage directly through the ramp, while a shot goes out as the remote calls startAnim and
 * throwAxe. Rage and freeze work on the same speedDelay that times the hits, and both end in
 * restorePace.
 */
#include "units/buildings/defence.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/scene/description.h"
#include "rules/progression.h"
#include "units/projectile.h"
#include "units/vulnerable.h"

namespace korvane {
namespace {

/// A rage first lengthens the interval by this, then shortens it by the rage's factor: with the rage spell's 0.74 a
/// building keeps its pace, and only its animation quickens.
constexpr float rageDelayFactor = 1.35F;

}  // namespace

void bldcannon::describe(Description<bldcannon>& type) {
    type.base<Building>();
    type.field("troop_damage", &bldcannon::troop_damage);
    type.field("baseValueDM", &bldcannon::baseValueDM);
    type.field("temp_damage", &bldcannon::temp_damage);
    type.field("attackRange", &bldcannon::attackRange);
    type.field("speedDelay", &bldcannon::speedDelay);
    type.field("isBeam", &bldcannon::isBeam);
    // Must be set when isBeam is; likewise an axe needs a spawnPoint, and a sound an audiosource.
    type.field("beamscript", &bldcannon::beamscript);
    type.field("axe", &bldcannon::axe);
    type.field("spawnPoint", &bldcannon::spawnPoint);
    type.field("sound", &bldcannon::sound);
    type.field("audiosource", &bldcannon::audiosource);
    type.state("bestTarget", &bldcannon::bestTarget);
    type.method("gainRageCR", &bldcannon::gainRageCR);
    type.method("gainFreezeCR", &bldcannon::gainFreezeCR);
    type.method("animatorAttack", &bldcannon::animatorAttack);
    type.method("startAnim", &bldcannon::startAnim).remote();
    type.method("cancelAnim", &bldcannon::cancelAnim).remote();
    type.method("throwAxe", &bldcannon::throwAxe).remote().ownersAlone();
}

void bldcannon::onCreate() {
    Building::onCreate();
    troop_damage = rules::cardLevelScaling(troop_damage, baseValueDM, troop_Level);
    // Taken before any effect can change speedDelay, because restorePace returns to it and
    // throwAxe measures its pace by it.
    oldDelay = speedDelay;
}

void bldcannon::onFrame() {
    if (!view().isMine()) return;
    if (!bestTarget) bestTarget = getNextTarget();
    if (bestTarget) distanceToTarget = object().distanceTo(*bestTarget);

    // A target out of range is kept, and the ramp's time merely pauses. With a range of 5.5, one
    // at 5.6 leaves the building idle, one at exactly 5.5 only feeds the ramp, and one at 5.4 is
    // attacked.
    if (!bestTarget || distanceToTarget > attackRange) return idle();
    state = EnemyState::attackTroop;
    ramp.hold(clock().delta());
    if (distanceToTarget < attackRange) attTroop();
}

void bldcannon::onOverlapBegin(Collider& other) {
    Object& body = other.object();
    if (bestTarget || !accepts(body)) return;

    const float distanceToNewTarget = object().distanceTo(body);
    // Without a target, distanceToTarget still holds the last one's distance. If that was 4, a
    // unit at 3.5 is taken at once, while one at 4.5 is left to the search in onFrame.
    if (distanceToNewTarget >= distanceToTarget || distanceToNewTarget > attackRange) return;
    bestTarget = body;
    // The heat belongs to one target, so a new one starts from the weakest stage.
    ramp = {};
}

bool bldcannon::accepts(const Object& body) const {
    return body.layer() == layers.enemyLayer && tags::isUnit(body.tag()) && (isBeam || body.tag() != tags::troopAir);
}

Ref<Object> bldcannon::getNextTarget() {
    ramp = {};
    if (isBeam) beamscript->isAttacking = false;

    Ref<Object> found;
    for (const auto& unit : Victims::around(app(), object().position(), attackRange, layers.enemies()).units) {
        // The youngest wins, however far off it is.
        if (accepts(*unit) && object().distanceTo(*unit) < attackRange) found = unit;
    }
    return found;
}

void bldcannon::attTroop() {
    if (isBeam) {
        beamscript->isAttacking = true;
    } else {
        const Vec3 target = bestTarget->position();
        // Aims at its own height, so that it turns towards the target without tilting.
        object().lookAt({target.x, object().position().y, target.z});
    }
    if (!clock().reached(nextDamageEvent)) return;

    // Counts from now, not from the moment the hit was due, so a slow frame is never made up for:
    // due at 10.8 but reached at 10.83, a delay of 0.8 puts the next hit at 11.63.
    nextDamageEvent = clock().now() + speedDelay;
    if (!isBeam) return shoot();
    bestTarget->get<Vulnerable>()->decreaseHealth(temp_damage * ramp.nextHit());
}

void bldcannon::idle() {
    // The exchange sends the call once, on leaving the attack, and not in every idle frame.
    if (std::exchange(state, EnemyState::idle) != EnemyState::idle) view().callAll("cancelAnim");
}

void bldcannon::shoot() {
    view().callViaServer("startAnim", view().id());
    // Sends the target's view id, by which each copy finds its own object for that unit.
    view().callViaServer("throwAxe", bestTarget->get<RoomView>()->id());
}

void bldcannon::startAnim(int /*viewid*/) {
    if (animcontroller) animcontroller->setTrigger("attak");
}

void bldcannon::cancelAnim() {
    if (animcontroller) animcontroller->setFlag("attack", false);
}

void bldcannon::animatorAttack(const std::string& /*val*/) {
    view().callViaServer("cancelAnim");
}

void bldcannon::throwAxe(int viewid) {
    if (!axe) return;
    const auto targetView = view().find(viewid);
    const Ref<Object> target = targetView ? Ref<Object>(targetView->object()) : nullptr;
    // The extra copyLag allows for a target that stands a little elsewhere on this copy. One that
    // can't be found doesn't stop the shot, which is then fired without a target.
    if (target && (!layers.isEnemy(target->layer()) || object().distanceTo(*target) > attackRange + copyLag)) return;
    // A rage keeps its pace, so its fastest is its own.
    if (!pace.allows(clock().now(), oldDelay)) return;
    towerAttack::fire(axe, *spawnPoint, target, troop_damage, layers);
    if (sound) audiosource->playOnce(sound);
}

void bldcannon::gainRageCR(const std::vector<float>& statusEffectArgs) {
    const auto quicken = [this](const StatusEffect& rage) {
        speedDelay *= rageDelayFactor;
        // Stands between the two steps on purpose, as the animation takes the lengthened interval
        // for its speed. From 0.8 the delay goes to 1.08, which is the animation's speed, and a
        // factor of 0.74 then brings it to about 0.8 again.
        setAnimationSpeed(speedDelay);
        speedDelay *= rage.factor;
    };
    enraged.receive(*this, statusEffectArgs, quicken, [this] { restorePace(); });
}

void bldcannon::gainFreezeCR(const std::vector<float>& statusEffectArgs) {
    // A freeze lengthens the interval; the freeze spell's factor, which slows troops down, would shorten it.
    const auto slow = [this](const StatusEffect& freeze) {
        // Reads speedDelay before the next line lengthens it, so the order matters.
        setAnimationSpeed(speedDelay * freeze.factor);
        speedDelay *= frozenDelayFactor;
    };
    frozen.receive(*this, statusEffectArgs, slow, [this] { restorePace(); });
}

void bldcannon::restorePace() {
    // Goes back to the stored values instead of dividing the factors out, so the plain pace
    // returns exactly, even if rage and freeze overlapped; the first of them to end restores it.
    speedDelay = oldDelay;
    setAnimationSpeed(oldSpeedAC);
}

}  // namespace korvane
