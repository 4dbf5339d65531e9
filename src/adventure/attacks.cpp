/*
 * Turns the attack control into damage in two ways. A punch opens a sensor in front of the hero
 * for a moment and hits the bodies that overlap it, while the sword hurts an enemy that it
 * collides with during a swing. Both keep a flag from the press until the attack is over, which
 * `checkAttack` clears; `attackCheck` passes that call up to the punch.
 */
#include "adventure/attacks.h"

#include <algorithm>

#include "adventure/conventions.h"
#include "adventure/health.h"
#include "adventure/player_move.h"
#include "adventure/view_shake.h"
#include "engine/animation/animator.h"
#include "engine/input/controls.h"
#include "engine/scene/description.h"

namespace korvane {
namespace {

constexpr Tremor punchTremor{.magnitude = 1, .roughness = 2, .fadeIn = 0.5F, .fadeOut = 0.5F};
// A press at 0 s opens the hit box at about 0.12 s and closes it at about 0.22 s, to the nearest
// frame.
constexpr float windUpSeconds = 0.12F;
constexpr float liveSeconds = 0.1F;
constexpr int punchLayer = 1;
constexpr std::string_view leftPunch = "LeftPunch";
constexpr std::string_view rightPunch = "RightPunch";
constexpr float swordPush = 20;

void beginAttack(bool& isAttacking, const Ref<Animator>& animator) {
    // The exchange sets the flag and yields its old value, so the trigger fires only on the press
    // that begins an attack. Later presses do nothing here until the flag is cleared.
    if (!std::exchange(isAttacking, true) && animator) animator->setTrigger("Attack");
}

}  // namespace

void adventureMelee::describe(Description<adventureMelee>& type) {
    type.field("animator", &adventureMelee::animator);
    type.field("PunchHitBox", &adventureMelee::PunchHitBox);
    type.field("PunchDamage", &adventureMelee::PunchDamage);
    type.field("PushHeight", &adventureMelee::PushHeight);
    type.field("PushForce", &adventureMelee::PushForce);
    type.state("isAttacking", &adventureMelee::isAttacking);
    type.method("checkAttack", &adventureMelee::checkAttack);
}

void adventureMelee::onStart() {
    playerMove = get<PlayerMove>();
    DoDamage = get<DealDamage>();
    // A hit box assigned in the scene is kept; otherwise a sensor is made in front of the hero.
    if (!PunchHitBox) PunchHitBox = addSensor(object(), "PunchHitBox", axis::forward);
    PunchHitBox->setEnabled(false);
}

void adventureMelee::onFrame() {
    if (!service<Controls>().pressed(control::attack)) return;

    ViewShake::shake(app(), punchTremor);
    beginAttack(isAttacking, animator);
    // The shake and the trigger above answer the press even when this returns. A new punch has to
    // wait until neither punch plays on its layer, which also keeps the left and right turns in
    // step with what is seen.
    if (CheckIfPlaying(rightPunch, punchLayer) || CheckIfPlaying(leftPunch, punchLayer)) return;

    if (playerMove->animator) playerMove->animator->play(punchleft ? leftPunch : rightPunch, punchLayer);
    // Starts out false, so the first punch is a right one.
    punchleft = !punchleft;
    start(WaitAndPunch());
}

bool adventureMelee::CheckIfPlaying(std::string_view Anim, int Layer) const {
    return playerMove->animator && playerMove->animator->isIn(Anim, Layer);
}

Routine adventureMelee::WaitAndPunch() {
    const RoutineHandle windUp = start(Wait(windUpSeconds));
    co_await windUp;
    PunchThem();
}

Routine adventureMelee::WaitAndStopPunch() {
    const RoutineHandle live = start(Wait(liveSeconds));
    co_await live;
    StopPunch();
}

Routine adventureMelee::Wait(float duration) {
    co_await seconds(duration);
}

void adventureMelee::PunchThem() {
    PunchHitBox->setEnabled(true);
    Punching = true;
    start(WaitAndStopPunch());
}

void adventureMelee::StopPunch() {
    PunchHitBox->setEnabled(false);
    Punching = false;
    // The list lasts for one punch; without this, a body hit once could never be hit again.
    BeingPunched.clear();
}

void adventureMelee::whileOverlapping(Collider& other) {
    const Ref<Object> victim = other.object();
    if (!Punching || other.trigger || !other.body() || isPlayer(*victim)) return;
    // An overlap is reported for as long as it lasts, so without this check one punch would deal
    // its damage several times over.
    if (std::ranges::find(BeingPunched, victim) != BeingPunched.end()) return;

    DoDamage->Attack(*victim, PunchDamage, PushHeight, PushForce);
    BeingPunched.push_back(victim);
}

void adventureAttack::describe(Description<adventureAttack>& type) {
    type.field("animator", &adventureAttack::animator);
    type.field("dealDamage", &adventureAttack::dealDamage).required();
    type.field("speedDelay", &adventureAttack::speedDelay);
    type.method("checkAttack", &adventureAttack::checkAttack);
}

void adventureAttack::onFrame() {
    if (service<Controls>().pressed(control::attack)) beginAttack(isAttacking, animator);
}

void adventureAttack::onCollisionBegin(const Collision& collision) {
    Object& other = collision.other.object();
    if (other.tag() != adventure_tags::enemy || object().tag() != adventure_tags::sword) return;
    // A touch outside a swing does no harm, and neither does one during the rest after a hit. With
    // a `speedDelay` of 1.5, a hit at 10 s rules out another before 11.5 s, though a press in
    // between still plays the swing.
    if (!isAttacking || !clock().reached(nextDamageEvent)) return;

    dealDamage->Attack(other, 1, 0, swordPush);
    // Ends the swing for damage at its first hit, so a second enemy met by the same swing is
    // spared.
    isAttacking = false;
    nextDamageEvent = clock().now() + speedDelay;
}

void attackCheck::describe(Description<attackCheck>& type) {
    type.method("checkAttack", &attackCheck::checkAttack);
}

void attackCheck::checkAttack() {
    // Needs an `adventureMelee` on this object or above it, as the result is used at once.
    object().getInParents<adventureMelee>()->checkAttack();
}

}  // namespace korvane
