#pragma once

#include <vector>

#include "engine/physics/contact_listener.h"
#include "platform/rooms/room_view.h"
#include "units/troops/lanes.h"

namespace korvane {

class towerL;

/// The older, simpler troop, which no card uses: it moves in straight lines from waypoint to waypoint, and every
/// client fights with a copy of its own.
class skeleton final : public RoomComponent, public ContactListener {
public:
    static void describe(Description<skeleton>& type);

    /// The height at which it walks. It passes a waypoint only if that lies there too.
    static constexpr float floorHeight = -9.18F;

    void ChasePlayer() { enemyState = State::Stop; }
    void attackTower() { enemyState = State::AttackTower; }
    void attackTroop() { enemyState = State::AttackTroop; }
    void attackBuilding() { enemyState = State::AttackBuilding; }
    void Idle() { enemyState = State::Walk; }
    void PatrolLeft() {}

private:
    enum class State { Stop, AttackTower, AttackTroop, AttackBuilding, Walk };

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onOverlapBegin(Collider& other) override;

    Routine waitTime();
    void walk();
    void hitTower();
    void hitTroop();
    void approach(const Object& target, float shortOfIt);

    float troop_damage = 32;
    float hitPoints = 50;
    float searchRange = 3;
    float speed = 4;
    float speedDelay = 1;
    float sleepTime = 1;

    Lanes lanes;
    std::vector<Ref<Object>>
        Buildings;  ///< The three towers and then the waypoints. It walks them from `counter` down.
    std::size_t counter = 0;
    State enemyState = State::Walk;
    Ref<Object> bestTarget;
    double nextDamageEvent = 0;
};

}  // namespace korvane
