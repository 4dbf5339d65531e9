#pragma once

#include <array>

#include "engine/scene/component.h"

namespace korvane {

class EnemyAI;

enum class MovementType { PlayOnce, Loop, PingPong };
constexpr std::array<std::string_view, 3> enumNames(MovementType) {
    return {"PlayOnce", "Loop", "PingPong"};
}

/// Visits the places of its children that are tagged "Waypoint". An object tagged "Enemy" walks there as its `EnemyAI`
/// does; any other glides, as a platform.
class MoveToPoints final : public Component {
public:
    static void describe(Description<MoveToPoints>& type);

    int currentWp = 0;

private:
    void onCreate() override;
    void onFrame() override;
    void onStep() override;

    bool travelling() const { return !arrived && currentWp < std::ssize(waypoints); }
    Vec3 nextPlace() const { return waypoints[static_cast<std::size_t>(currentWp)]->position(); }
    void chooseNextWaypoint();

    float speed = 0;
    float delay = 0;  ///< Seconds of rest at each waypoint.
    MovementType movementType = MovementType::PlayOnce;

    std::vector<Ref<Object>> waypoints;
    Ref<EnemyAI> enemyAI;  ///< Empty for a platform.
    double arrivalTime = 0;
    bool forward = true;
    bool arrived = false;
};

}  // namespace korvane
