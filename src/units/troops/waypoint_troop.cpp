/*
 * Walks a troop down a list of waypoints and lets it turn aside for a troop, a building or a tower
 * within searchRange. Once there is a target, onFrame chooses enemyState by the distance to
 * bestTarget and to the tower, then runs the one handler for that state. The position in the list,
 * counter, stays put during a fight, so the walk can go on from there.
 */
#include "units/troops/waypoint_troop.h"

#include "engine/physics/collider.h"
#include "engine/scene/description.h"
#include "platform/rooms/rooms.h"
#include "units/health.h"
#include "units/tower.h"

namespace korvane {
namespace {

constexpr std::size_t towerCount = 3;
constexpr float waypointReachSquared = 0.8F;
constexpr float standOff = 2.5F;
constexpr float biteRange = 1;

}  // namespace

void skeleton::describe(Description<skeleton>& type) {
    type.field("troop_damage", &skeleton::troop_damage);
    type.field("hitPoints", &skeleton::hitPoints);
    type.field("searchRange", &skeleton::searchRange);
    type.field("speed", &skeleton::speed);
    type.field("speedDelay", &skeleton::speedDelay);
    type.field("sleepTime", &skeleton::sleepTime);
    type.state("enemyState", &skeleton::enemyState);
    type.state("counter", &skeleton::counter);
}

void skeleton::onCreate() {
    object().setName("skeleton");
    // Its colour is its owner's, but each copy marches against the enemy of the client that it runs on.
    const Side here = service<Rooms>().isMaster() ? Side::Red : Side::Blue;
    get<baseTroop>()->setFullHealth(hitPoints);
    // On the master's client its own troop is red and the other player's blue; on the other client
    // the own troop is blue and the master's red, so both show the same colours.
    get<baseTroop>()->takeSide(view().isMine() ? here : opposite(here));
    if (view().isMine() && here == Side::Red) object().setLocalRotation(euler({0, 180, 0}));

    lanes = Lanes::of(scene(), here);
    Buildings = {lanes.TowerL, lanes.TowerR, lanes.Castle};
    Buildings.insert(Buildings.end(), lanes.Buildings.begin(), lanes.Buildings.end());
}

void skeleton::onStart() {
    start(waitTime());
}

Routine skeleton::waitTime() {
    co_await seconds(sleepTime);
    sleepTime = 0;
    // Indexes 0 to 2 are the towers, so entry 1 gives 3, the first waypoint, and entry 2 gives 4.
    counter = towerCount + static_cast<std::size_t>(lanes.entryFrom(object().position()) - 1);
    bestTarget = Buildings[counter];
}

void skeleton::onOverlapBegin(Collider& other) {
    if (other.object().tag() == tags::troop || other.object().tag() == tags::building) bestTarget = other.object();
}

void skeleton::onFrame() {
    if (!bestTarget) return;
    if (object().distanceTo(*bestTarget) <= searchRange) {
        if (bestTarget->tag() == tags::troop) attackTroop();
        if (bestTarget->tag() == tags::building) attackBuilding();
    }
    if (object().distanceTo(*lanes.TowerL) <= searchRange) attackTower();

    switch (enemyState) {
        case State::Stop: return;
        case State::AttackTower: return hitTower();
        case State::AttackTroop: return hitTroop();
        case State::AttackBuilding: return approach(*bestTarget, standOff);
        case State::Walk: return walk();
    }
}

void skeleton::walk() {
    approach(*Buildings[counter], 0);
    const float distance = object().distanceTo(*Buildings[counter]);
    // Compared squared, which spares a root: 0.8 is a reach of about 0.89. At 0 the index stays,
    // as it is unsigned and would wrap round.
    if (distance * distance < waypointReachSquared && counter > 0) bestTarget = Buildings[--counter];
}

void skeleton::hitTower() {
    towerL& tower = *lanes.TowerL->get<towerL>();
    if (tower.isdestroyed) return ChasePlayer();
    approach(*lanes.TowerL, standOff);
    if (!clock().reached(nextDamageEvent)) return;
    nextDamageEvent = clock().now() + speedDelay;
    tower.hitPoints -= troop_damage;
    if (tower.hitPoints <= 0) tower.destroyMe();
}

void skeleton::hitTroop() {
    approach(*bestTarget, standOff);
    baseTroop& victim = *bestTarget->get<baseTroop>();
    if (object().distanceTo(*bestTarget) <= biteRange) victim.hitPoints -= troop_damage;
    if (victim.hitPoints > 0) return;
    victim.destroyMe();
    // Back to the waypoint that it was heading for before the fight.
    Idle();
    bestTarget = Buildings[counter];
}

void skeleton::approach(const Object& target, float shortOfIt) {
    // The stand-off is taken off along z alone: for a target at z 10 the goal is z 7.5.
    const Vec3 goal(target.position().x, floorHeight, target.position().z - shortOfIt);
    object().setPosition(moveTowards(object().position(), goal, speed * clock().delta()));
}

}  // namespace korvane
