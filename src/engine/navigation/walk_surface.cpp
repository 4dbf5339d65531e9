/*
 * Names the fields of ground boxes, surfaces and obstacles, and keeps surfaces and obstacles in
 * rosters while they are enabled. `Navigation` reads those rosters in its steps. Enabling a
 * surface also lays its boxes as the new ground.
 */
#include "engine/navigation/walk_surface.h"

#include "engine/navigation/navigation.h"
#include "engine/scene/description.h"
#include "engine/scene/roster.h"

namespace korvane {

void GroundBox::describe(Description<GroundBox>& type) {
    type.field("center", &GroundBox::center);
    type.field("size", &GroundBox::size);
}

void WalkSurface::describe(Description<WalkSurface>& type) {
    type.field("boxes", &WalkSurface::boxes).required();
}

void WalkSurface::onEnable() {
    service<Roster<WalkSurface>>().join(*this);
    service<Navigation>().lay(boxes);
}

// The ground stays laid, but `Navigation` moves nobody while the roster of surfaces is empty.
// Enabling the same boxes again reuses the bake.
void WalkSurface::onDisable() {
    service<Roster<WalkSurface>>().leave(*this);
}

void Obstacle::describe(Description<Obstacle>& type) {
    type.field("radius", &Obstacle::radius);
}

void Obstacle::onEnable() {
    service<Roster<Obstacle>>().join(*this);
}

void Obstacle::onDisable() {
    service<Roster<Obstacle>>().leave(*this);
}

}  // namespace korvane
