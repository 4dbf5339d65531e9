/*
 * Drives a monster from two trigger volumes, one for sight and one for reach. Each frame decides
 * between chase and patrol and, separately, whether to strike; each physics step brakes and turns
 * the body. Both go through the same CharacterMotor, so the pushes of a frame are balanced by the
 * braking of the steps. A landing hero is handled apart from this, through BouncedOn.
 */
#include "adventure/enemy.h"

#include "adventure/character_motor.h"
#include "adventure/health.h"
#include "adventure/move_to_points.h"
#include "adventure/player_move.h"
#include "adventure/quests.h"
#include "adventure/tags.h"
#include "adventure/trigger_parent.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/scene/description.h"

namespace korvane {
namespace {

/// What each bounce in a row adds to the next.
constexpr Vec3 bounceGain{0, 1.5F, 0};

}  // namespace

void EnemyAI::describe(Description<EnemyAI>& type) {
    type.field("acceleration", &EnemyAI::acceleration);
    type.field("deceleration", &EnemyAI::deceleration);
    type.field("rotateSpeed", &EnemyAI::rotateSpeed);
    type.field("speedLimit", &EnemyAI::speedLimit);
    type.field("bounceForce", &EnemyAI::bounceForce);
    type.field("bounceSound", &EnemyAI::bounceSound);
    type.field("pushForce", &EnemyAI::pushForce);
    type.field("pushHeight", &EnemyAI::pushHeight);
    type.field("attackDmg", &EnemyAI::attackDmg);
    type.field("chase", &EnemyAI::chase);
    type.field("ignoreY", &EnemyAI::ignoreY);
    type.field("chaseStopDistance", &EnemyAI::chaseStopDistance);
    type.field("sightBounds", &EnemyAI::sightBounds);
    type.field("attackBounds", &EnemyAI::attackBounds);
    type.field("animatorController", &EnemyAI::animatorController);
    type.field("moveToPointsScript", &EnemyAI::moveToPointsScript);
}

void EnemyAI::onCreate() {
    characterMotor = object().getOrAdd<CharacterMotor>();
    qm = questManager::of(scene());
    dealDamage = object().getOrAdd<DealDamage>();
    sightTrigger = relayOf(
        sightBounds, "'TriggerParent' script needs attaching to enemy 'SightBounds'",
        "Assign a trigger with 'TriggerParent' script attached, to 'SightBounds' or enemy will not be able to see");
    attackTrigger = relayOf(
        attackBounds, "'TriggerParent' script needs attaching to enemy 'attackBounds'",
        "Assign a trigger with 'TriggerParent' script attached, to 'AttackBounds' or enemy will not be able to attack");
}

// Both failures end in a null reference, which onFrame checks for: the enemy still runs but cannot
// see, or cannot attack. An unassigned volume is only a warning, while one without its
// TriggerParent is an error.
Ref<TriggerParent> EnemyAI::relayOf(const Ref<Object>& bounds, std::string_view withoutRelay,
                                    std::string_view unset) const {
    if (!bounds) {
        log().warning("{} ({})", unset, object().name());
        return nullptr;
    }
    const auto relay = bounds->get<TriggerParent>();
    if (!relay) log().error("{} ({})", withoutRelay, bounds->name());
    return relay;
}

void EnemyAI::onFrame() {
    const Ref<Object> seen = sightTrigger && sightTrigger->colliding ? sightTrigger->hitObject : nullptr;
    // A target that is hidden ends the chase, even while it is still inside the sight volume.
    const bool chasing = chase && seen && seen->shown();
    // Within `chaseStopDistance` the push stops but the chase goes on, so "Moving" stays set and
    // the patrol stays off.
    if (chasing) walkTo(seen->position(), chaseStopDistance);
    showMoving(chasing);
    // The patrol has to rest during a chase, or both would steer the same enemy.
    if (moveToPointsScript) moveToPointsScript->setEnabled(!chasing);

    // Nobody is hurt while the dialog of the quest's reward is up; once it is closed, the monsters fight again.
    const bool truce = qm && qm->showsReward();
    // This does not depend on `chase`: an enemy that stands its ground still hits what comes
    // within reach.
    const bool attacking = !truce && attackTrigger && attackTrigger->collided && attackTrigger->hitObject;
    // Called in every frame of contact. DealDamage skips the health loss while the victim flashes,
    // but pushes it each time.
    if (attacking) dealDamage->Attack(*attackTrigger->hitObject, attackDmg, pushHeight, pushForce);
    setFlag("Attacking", attacking);
}

void EnemyAI::onStep() {
    // Braking runs whether or not anything pushes, which is what brings the enemy to rest after a
    // chase.
    characterMotor->ManageSpeed(deceleration, speedLimit, ignoreY);
    characterMotor->RotateToVelocity(rotateSpeed, ignoreY);
}

void EnemyAI::walkTo(Vec3 point, float stopDistance) {
    characterMotor->MoveTo(point, acceleration, stopDistance, ignoreY);
}

void EnemyAI::BouncedOn() {
    // Looked up at the first bounce and kept; as long as none is found, each bounce searches
    // again.
    if (!playerMove) playerMove = scene().findByTag<PlayerMove>(adventure_tags::player);
    service<Audio>().playAt(bounceSound, object().position());
    if (playerMove) {
        // With the default force, a count of 0 gives an upward 13 and a count of 2 gives 13 + 2 *
        // 1.5 = 16.
        playerMove->Jump(bounceForce + bounceGain * static_cast<float>(playerMove->onEnemyBounce));
    } else {
        log().warning(
            "'Player' tagged object landed on enemy, but without playerMove script attached, is unable to bounce");
    }
}

void EnemyAI::setFlag(std::string_view name, bool value) {
    if (animatorController) animatorController->setFlag(name, value);
}

}  // namespace korvane
