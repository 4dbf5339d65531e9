#include "engine/navigation/walker.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "units/health.h"
#include "units/tower.h"
#include "units/troops/troop.h"

namespace korvane {

void TroopBehaviour::onStep() {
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
    const std::string& tag = bestTarget->tag();
    if (!hunts(tag)) return;
    if (distanceToTarget > engageRange()) return Move();
    if (tag == tags::tower) return attackTower();
    if (tag == tags::building) return attackBuilding();
    attackTroop();
}

bool TroopBehaviour::hunts(std::string_view tag) const {
    return tag == tags::tower || tag == tags::building || (tag == tags::troop && prey != Prey::Nothing) ||
           (tag == tags::troopAir && prey == Prey::AllTroops);
}

void TroopBehaviour::aimAt(Ref<Object> target) {
    bestTarget = target;
    // At once, or the new target would be struck from afar at the old one's distance.
    if (bestTarget) distanceToTarget = object().distanceTo(*bestTarget);
}

Ref<Object> TroopBehaviour::getNextTarget() const {
    Ref<Object> found = bestTarget;
    const Filter enemyUnits = Filter::solid(LayerMask::of(layers.enemyLayer));
    for (const auto& collider : service<Physics>().within(object().position(), searchRange, enemyUnits)) {
        Object& candidate = collider->object();
        // The youngest wins, however far off it is.
        if (hunts(candidate.tag()) && object().distanceTo(candidate) < searchRange) found = candidate;
    }
    return found ? found : getTarget();
}

void TroopBehaviour::onOverlapBegin(Collider& other) {
    Object& body = other.object();
    const bool isTower = body.tag() == tags::tower;
    if (body.layer() != (isTower ? layers.enemytowerLayer : layers.enemyLayer) || !hunts(body.tag())) return;

    const float distance = object().distanceTo(body);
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
    if (bestTarget->tag() == tags::building) fight();
}

void TroopBehaviour::attTower() {
    if (bestTarget->tag() != tags::tower) return;
    if (!bestTarget->get<towerL>()->fallen()) return fight();
    aimAt(lanes.Castle);
}

void TroopBehaviour::attTroop() {
    if (tags::isTroop(bestTarget->tag()) && hunts(bestTarget->tag())) return fight();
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
