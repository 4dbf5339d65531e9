#pragma once

#include <array>

#include "engine/scene/component.h"

namespace korvane {

/// Joins the colliders of its object and of those below into one thing, whose centre of mass is the object's position.
/// Forces move it, unless it is kinematic: then it goes where its object is put, and shoves the others aside.
/// A body never sleeps, and is drawn between its steps.
class Body final : public Component {
public:
    static void describe(Description<Body>& type);

    float mass = 1;
    bool kinematic = false;
    bool gravity = true;
    float drag = 0;  ///< Per second.
    float angularDrag = 0.05F;
    std::array<bool, 3> lockPosition{};  ///< Along the world's x, y and z.
    bool lockRotation = false;           ///< Only its object's own turning turns it.

    /// A kinematic body's is how it was moved in the last step.
    Vec3 velocity() const { return linear; }
    void setVelocity(Vec3 velocity) { linear = velocity; }

    // These four act in the next step, so `velocity` does not show them yet. A kinematic body ignores them.

    /// For the length of one step.
    void push(Vec3 force) { changeVelocity(force / mass * stepSeconds); }
    void kick(Vec3 impulse) { changeVelocity(impulse / mass); }
    void changeVelocity(Vec3 change) { pendingChange += change; }
    void twist(Vec3 torque) { pendingTorque += torque; }

    /// Moves the object without meeting anything on the way.
    void jumpTo(Vec3 position);

private:
    friend class Dynamics;

    static constexpr auto stepSeconds = static_cast<float>(Clock::stepSeconds);

    void onEnable() override;
    void onDisable() override;
    void tellColliders();

    Vec3 linear{0};
    Vec3 angular{0};  ///< Radians a second.
    Vec3 pendingChange{0};
    Vec3 pendingTorque{0};
    std::optional<Vec3> lastPosition;  ///< At the end of the last step.
};

/// Fastens its object's body to another as they stand at the next step. The two no longer collide.
class Joint final : public Component {
public:
    static void describe(Description<Joint>& type);

    Ref<Body> to;

private:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace korvane
