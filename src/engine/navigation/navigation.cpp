/*
 * Sorts the walkers in each step into those on foot and those that fly, and hands each group to a
 * crowd of its own. A crowd refers to its bake, so `lay` drops both crowds before it replaces a
 * bake. The sky's bake and crowd are made when the first flyer turns up.
 */
#include "engine/navigation/navigation.h"

#include "engine/navigation/crowd.h"
#include "engine/scene/roster.h"

namespace korvane {
namespace {

/// One box over all of them, level with the first.
GroundBox skyOver(const Bake& ground) {
    // Needs at least one box, which `lay` makes sure of. Ground from -28 to 28 along x gives a
    // center of 0 and a size of 56.
    GroundBox sky = ground.boxes.front();
    for (const int side : {0, 2}) {
        sky.center[side] = (ground.low[side] + ground.high[side]) / 2;
        sky.size[side] = ground.high[side] - ground.low[side];
    }
    return sky;
}

}  // namespace

Navigation::Navigation(Application& app) : app(app) {}

// Defined here because the header only declares `Crowd` and `Bake`, and their pointers need the
// full types to delete them.
Navigation::~Navigation() = default;

void Navigation::lay(const std::vector<GroundBox>& boxes) {
    ground.reset();
    air.reset();
    if (boxes.empty()) throw std::invalid_argument("a surface needs at least one box");
    if (!groundBake || groundBake->boxes != boxes) {
        groundBake = std::make_unique<Bake>(boxes);
        // The sky spans the old ground's extent, so it goes too.
        airBake.reset();
    }
    ground = std::make_unique<Crowd>(*groundBake);
}

void Navigation::step() {
    if (!ground || app.service<Roster<WalkSurface>>().members().empty()) return;

    std::vector<Walker*> onFoot;
    std::vector<Walker*> flying;
    for (Walker* walker : app.service<Roster<Walker>>().members()) (walker->flies ? flying : onFoot).push_back(walker);
    if (!air && !flying.empty()) {
        if (!airBake) airBake = std::make_unique<Bake>(std::vector{skyOver(*groundBake)});
        air = std::make_unique<Crowd>(*airBake);
    }
    ground->step(onFoot, app.service<Roster<Obstacle>>().members());
    if (air) air->step(flying, {});
}

}  // namespace korvane
