/*
 * Finds the opposing towers and the walkers' waypoints by name, and picks by squared distance the
 * waypoint where a troop joins its lane.
 */
#include "units/troops/lanes.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace korvane {

Lanes Lanes::of(const Scene& scene, Side walkers) {
    const auto [left, right, king] = names::towersOf(opposite(walkers));
    Lanes lanes{scene.find(left), scene.find(right), scene.find(king)};
    for (int i = 0; i < waypointCount; ++i) lanes.Buildings[i] = scene.find(names::waypoint(walkers, i + 1));
    return lanes;
}

int Lanes::entryFrom(Vec3 position) const {
    // Last first, since the first of equals is taken.
    return std::ranges::min({7, 4, 8, 3}, {}, [&](int number) {
        const Vec3 way = Buildings[number - 1]->position() - position;
        // Squares sort the same way as lengths, so no root is needed.
        return glm::dot(way, way);
    });
}

}  // namespace korvane
