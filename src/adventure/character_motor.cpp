/*
 * Steers a physics body by adding to its velocity, not by setting its position. MoveTo pushes
 * toward a point while ManageSpeed takes off a share of the velocity, so a caller that uses both
 * settles where they balance: an acceleration of 35 against a deceleration of 8 levels out near 35
 * / 8 = 4.4. The rotating calls ease the object round through turnToward.
 */
#include "adventure/character_motor.h"

#include "engine/physics/collider.h"
#include "engine/scene/description.h"

namespace korvane {
namespace {

constexpr float slowestTurningSpeed = 0.1F;
constexpr Material frictionless{.friction = 0, .bounce = 0, .multiplies = true};

Vec3 counted(Vec3 vector, bool ignoreY) {
    return {vector.x, ignoreY ? 0 : vector.y, vector.z};
}

}  // namespace

void CharacterMotor::describe(Description<CharacterMotor>& type) {
    type.field("sidescroller", &CharacterMotor::sidescroller);
    type.state("currentSpeed", &CharacterMotor::currentSpeed);
}

void CharacterMotor::onCreate() {
    rigid = object().getOrAdd<Body>();
    rigid->lockRotation = true;
    rigid->lockPosition = {false, false, sidescroller};
    if (const auto collider = get<Collider>(); collider && !collider->material) {
        collider->material = frictionless;
        log().warning("No physics material found for CharacterMotor, a frictionless one has been created and assigned");
    }
}

bool CharacterMotor::MoveTo(Vec3 destination, float acceleration, float stopDistance, bool ignoreY) {
    const Vec3 offset = counted(destination - object().position(), ignoreY);
    DistanceToTarget = glm::length(offset);
    // Leaving here also keeps a zero offset from being normalized below, as long as `stopDistance`
    // is not negative.
    if (DistanceToTarget <= stopDistance) return true;

    rigid->changeVelocity(normalized(offset) * acceleration * clock().delta());
    return false;
}

void CharacterMotor::ManageSpeed(float deceleration, float maxSpeed, bool ignoreY) {
    currentSpeed = counted(rigid->velocity(), ignoreY);
    // The limit is held against the whole velocity, even when `ignoreY` keeps the vertical out of
    // the braking. With a deceleration of 8 and a delta of 0.02, a speed of 5 under the limit
    // loses 0.8.
    const float brakes = glm::length(rigid->velocity()) > maxSpeed ? 2 : 1;
    rigid->changeVelocity(-currentSpeed * deceleration * clock().delta() * brakes);
}

void CharacterMotor::RotateToVelocity(float turnSpeed, bool ignoreY) {
    const Vec3 direction = counted(rigid->velocity(), ignoreY);
    const float speed = glm::length(direction);
    if (speed > slowestTurningSpeed) turnToward(direction, speed * turnSpeed * clock().delta());
}

void CharacterMotor::RotateToDirection(Vec3 lookDir, float turnSpeed, bool ignoreY) {
    const Vec3 direction = counted(lookDir - object().position(), ignoreY);
    if (direction != Vec3(0)) turnToward(direction, turnSpeed * clock().delta());
}

// `share` is the part of the remaining turn made in this call, so the turn slows as it nears its
// goal.
void CharacterMotor::turnToward(Vec3 direction, float share) {
    object().setRotation(blend(object().rotation(), lookRotation(direction), share));
}

}  // namespace korvane
