// The spells that act on whatever they touch, of either side: the spring and the tumbleweed.
#include "battle/spells/spell.h"
#include "engine/animation/animator.h"
#include "engine/navigation/walker.h"
#include "engine/physics/body.h"
#include "units/health.h"

namespace korvane {
namespace {

constexpr float secondsInTheAir = 3;
constexpr float secondsUntilSpent = 1;
constexpr float rollingSpeed = 25;

}  // namespace

// Ground troops alone are thrown; any other touch leaves the spring unspent.
void magicAttack::fling(Object& body) {
    if (body.tag() != tags::troop) return;

    if (animator) animator->setTrigger("attak");
    if (const auto agent = body.get<Walker>()) agent->setEnabled(false);
    Body& mass = *body.get<Body>();
    // A kinematic body ignores forces, so this must come before the push and the twist.
    mass.kinematic = false;
    mass.push(axis::up * pullForce);
    mass.twist(axis::up);
    body.get<baseTroop>()->beginDeath(secondsInTheAir);
    body.setRotation(body.rotation() * euler(axis::right * pullForce * clock().delta()));
    playSound();
    DestroyTime(secondsUntilSpent);
}

void magicAttack::roll() {
    Object& holder = *object().parent();
    const float speed = side == Side::Blue ? rollingSpeed : -rollingSpeed;
    // Moves the holder, so that all under it travels along. Red rolls backward along the same
    // axis: with a delta of 0.02, 25 gives 0.5 per step.
    holder.setPosition(holder.position() + holder.forward() * speed * clock().delta());
}

void magicAttack::runOver(Object& body) {
    const Ref<Vulnerable> health = body.get<Vulnerable>();
    if (!health || body.tag() == tags::troopAir || std::ranges::find(twHits, Ref<Object>(body)) != twHits.end()) return;

    const bool isTower = body.tag() == tags::tower;
    // A unit is hurt once however often it is touched. Towers aren't listed, so each new contact
    // hurts them again.
    if (!isTower) twHits.emplace_back(body);
    if (body.tag() == tags::troop) drag(body, -pullForce);
    if (view().isMine()) health->decreaseHealth(isTower ? crownDamage : damage);
}

void magicAttack::drag(Object& troop, float speed) const {
    // Where its owner has it is where it stands on every client.
    if (!troop.get<RoomView>()->isMine()) return;

    const Vec3 place = troop.position();
    // Taking the troop's own height keeps the pull level.
    const Vec3 center(object().position().x, place.y, object().position().z);
    const auto distance = static_cast<float>(speed * Clock::stepSeconds);
    const Vec3 inward = normalized(center - place);
    // The smaller value stops a pull at the center: a step of 0.16 with 0.1 left moves 0.1. A
    // negative step is always the smaller, so pushing away goes its full length.
    troop.setPosition(place + inward * std::min(distance, glm::distance(place, center)));
    if (const auto mass = troop.get<Body>()) mass->push(inward * std::abs(distance));
}

}  // namespace korvane
