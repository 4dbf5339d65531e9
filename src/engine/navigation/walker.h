#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace korvane {

/// Takes its object to a destination over the scene's `WalkSurface`, around obstacles and other walkers.
/// One that starts off the surface starts at the nearest place on it. The object may be moved by other means at any
/// time; from off the surface it then slides to the nearest place on it. Switched off, the walker leaves the object
/// alone and forgets its destination.
class Walker final : public Component {
public:
    static void describe(Description<Walker>& type);

    float speed = 3.5F;
    float radius = 0.5F;
    float turnSpeed = 540;  ///< Degrees a second, toward where it goes. It does not turn while stopped.
    float height = 0;       ///< Of the object above the ground.
    bool flies = false;     ///< Over gaps and obstacles, avoiding only other flyers. Fixed while it runs.

    /// Cheap enough for every step. A point inside an obstacle stands for that obstacle's near edge.
    void goTo(Vec3 point);
    const std::optional<Vec3>& destination() const { return goal; }

    /// It halts at once and keeps its destination. Others may still jostle it.
    void stop() { halted = true; }
    void resume() { halted = false; }
    bool stopped() const { return halted; }

    /// Whether it runs in a scene that has a surface.
    bool onSurface() const;
    Vec3 velocity() const { return moving; }

private:
    friend class Crowd;

    void onEnable() override;
    void onDisable() override;

    std::optional<Vec3> goal;
    bool halted = false;
    Vec3 moving{0};
};

}  // namespace korvane
