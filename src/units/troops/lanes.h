#pragma once

#include <array>

#include "engine/scene/ref.h"
#include "units/contract.h"

namespace korvane {

/// The enemy's towers and the waypoints that lead to them, as the troops of one side know them.
struct Lanes {
    static constexpr int waypointCount = 8;

    static Lanes of(const Scene& scene, Side walkers);

    /// The number of the waypoint by which a troop at `position` joins a lane: the nearest of 3, 8, 4 and 7, and of
    /// two that are as near, the later.
    int entryFrom(Vec3 position) const;
    /// The side tower at the end of that lane, standing or not.
    Ref<Object> towerFrom(Vec3 position) const { return entryFrom(position) <= waypointCount / 2 ? TowerR : TowerL; }

    Ref<Object> TowerL;
    Ref<Object> TowerR;
    Ref<Object> Castle;
    std::array<Ref<Object>, waypointCount> Buildings;  ///< The waypoints, from number 1.
};

}  // namespace korvane
