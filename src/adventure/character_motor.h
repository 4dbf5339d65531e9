#pragma once

#include "engine/physics/body.h"

namespace korvane {

/// Walks a character by pushing its body, so that collisions, slopes, platforms and knock-back keep working.
/// Its operations serve a step or a frame, whichever is running. `ignoreY` leaves the vertical out.
class CharacterMotor final : public Component {
public:
    static void describe(Description<CharacterMotor>& type);

    /// Returns whether it has arrived, in which case it does not push.
    bool MoveTo(Vec3 destination, float acceleration, float stopDistance, bool ignoreY);
    /// Brakes in proportion to the speed, and twice as hard above `maxSpeed`.
    void ManageSpeed(float deceleration, float maxSpeed, bool ignoreY);
    void RotateToVelocity(float turnSpeed, bool ignoreY);
    /// `lookDir` is a point of the world.
    void RotateToDirection(Vec3 lookDir, float turnSpeed, bool ignoreY);

    Vec3 currentSpeed{0};
    float DistanceToTarget = 0;

private:
    void onCreate() override;
    void turnToward(Vec3 direction, float share);

    bool sidescroller = false;
    Ref<Body> rigid;
};

}  // namespace korvane
