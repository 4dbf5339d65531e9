/*
 * Decides for a troop, step by step, what it goes after and whether it walks or strikes. The
 * target, its kind and its distance are the shared state: aimAt sets the three together, and
 * chooseState and the handlers behind onStep read them. A new target comes from getNextTarget,
 * from a contact in onOverlapBegin or from a switchTarget call. The steering and striking in
 * onStep run on the owning client, while the distance is kept up to date on the others too.
 */
#include "engine/navigation/walker.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "units/health.h"
#include "units/tower.h"
#include "units/troops/troop.h"

namespace korvane {

void TroopBehaviour::onStep() {
    // Measured ahead of the return below, so a copy that sleeps or belongs to another client still
    // has a current distance for onOverlapBegin to compare with.
    if (bestTarget) distanceToTarget = object().distanceTo(*bestTarget);
    if (sleepTime != 0 || basetroop->isdestroyed || !view().isMine()) return;

    if (!bestTarget) {
        aimAt(getNextTarget());
        if (!bestTarget) return;
        faceTarget();
    }
    chooseState();
    switch (state) {
        case EnemyState::walk: return walk();
        case EnemyState::attackBuilding: return attBuilding();
        case EnemyState::attackTower: return attTower();
        case EnemyState::attackTroop: return attTroop();
    }
}

void TroopBehaviour::chooseState() {
    // A target of a kind that it does not hunt leaves the state as it was, which is why the
    // handlers test the quarry again before they fight.
    if (!hunts(targetQuarry)) return;
    if (distanceToTarget > engageRange()) return Move();
    if (targetQuarry == Quarry::Tower) return attackTower();
    if (targetQuarry == Quarry::Building) return attackBuilding();
    attackTroop();
}

TroopBehaviour::Quarry TroopBehaviour::quarryOf(std::string_view tag) {
    if (tag == tags::tower) return Quarry::Tower;
    if (tag == tags::building) return Quarry::Building;
    if (tag == tags::troop) return Quarry::Troop;
    return tag == tags::troopAir ? Quarry::TroopAir : Quarry::Other;
}

bool TroopBehaviour::hunts(Quarry quarry) const {
    switch (quarry) {
        case Quarry::Tower:
        case Quarry::Building: return true;
        case Quarry::Troop: return prey != Prey::Nothing;
        case Quarry::TroopAir: return prey == Prey::AllTroops;
        case Quarry::Other: return false;
    }
    return false;
}

void TroopBehaviour::aimAt(Ref<Object> target) {
    bestTarget = target;
    if (!bestTarget) return;
    // Tags stay as they are while a battle runs.
    targetQuarry = quarryOf(bestTarget->tag());
    // At once, or the new target would be struck from afar at the old one's distance.
    distanceToTarget = object().distanceTo(*bestTarget);
}

Ref<Object> TroopBehaviour::getNextTarget() const {
    // Starting from the current target means that an empty search keeps it, and getTarget is asked
    // only when there is none at all.
    Ref<Object> found = bestTarget;
    const Filter enemyUnits = Filter::solid(LayerMask::of(layers.enemyLayer));
    for (const auto& collider : service<Physics>().within(object().position(), searchRange, enemyUnits)) {
        Object& candidate = collider->object();
        // The youngest wins, however far off it is.
        if (hunts(quarryOf(candidate.tag())) && object().distanceTo(candidate) < searchRange) found = candidate;
    }
    return found ? found : getTarget();
}

void TroopBehaviour::onOverlapBegin(Collider& other) {
    Object& body = other.object();
    const Quarry quarry = quarryOf(body.tag());
    const bool isTower = quarry == Quarry::Tower;
    if (body.layer() != (isTower ? layers.enemytowerLayer : layers.enemyLayer) || !hunts(quarry)) return;

    const float distance = object().distanceTo(body);
    // A new target must be strictly nearer than the present one, and a tower is exempt from
    // searchRange. With distanceToTarget 6 and searchRange 4, a tower at 5 is taken and a troop at
    // 5 is not.
    if (distance >= distanceToTarget || (!isTower && distance > searchRange)) return;
    aimAt(body);
    if (agent && agent->onSurface()) agent->goTo(body.position());
}

void TroopBehaviour::switchTarget(int viewid, const std::string& besttarget) {
    // The call names a unit and a target, and must steer neither another unit nor this one at a friend.
    if (viewid != view().id()) return;
    const auto target = scene().find(besttarget);
    if (target && layers.isEnemy(target->layer())) aimAt(target);
}

void TroopBehaviour::walk() {
    if (!agent || !agent->enabled()) return;
    agent->resume();
    agent->goTo(bestTarget->position());
}

void TroopBehaviour::halt() {
    if (agent) agent->stop();
}

void TroopBehaviour::attBuilding() {
    if (targetQuarry == Quarry::Building) fight();
}

void TroopBehaviour::attTower() {
    if (targetQuarry != Quarry::Tower) return;
    if (!bestTarget->get<towerL>()->fallen()) return fight();
    aimAt(lanes.Castle);
}

void TroopBehaviour::attTroop() {
    const bool isTroop = targetQuarry == Quarry::Troop || targetQuarry == Quarry::TroopAir;
    if (isTroop && hunts(targetQuarry)) return fight();
    aimAt(getNextTarget());
    view().callAll("switchTarget", view().id(), bestTarget->name());
    faceTarget();
    walk();
}

void TroopBehaviour::fight() {
    if (distanceToTarget >= attackRange) return closeIn();
    halt();
    faceTarget();
    if (!clock().reached(nextDamageEvent)) return;
    // Counted from this blow, not from the time it was due: with speedDelay 1, a blow due at 10
    // but struck at 14 is followed at 15, not by several at once.
    nextDamageEvent = clock().now() + speedDelay;
    view().callAll("startAnim", view().id());
    strike();
}

void TroopBehaviour::faceTarget() {
    // It stays upright, whether the target flies or it does itself.
    const Vec3 target = bestTarget->position();
    object().lookAt({target.x, object().position().y, target.z});
}

}  // namespace korvane
