/*
 * Keeps a walker in its roster while it is enabled and takes in its destination, which
 * `Navigation` leaves to a crowd to act on in its steps.
 */
#include "engine/navigation/walker.h"

#include "engine/navigation/walk_surface.h"
#include "engine/scene/description.h"
#include "engine/scene/roster.h"

namespace korvane {

void Walker::describe(Description<Walker>& type) {
    type.field("speed", &Walker::speed);
    type.field("radius", &Walker::radius);
    type.field("turnSpeed", &Walker::turnSpeed);
    type.field("height", &Walker::height);
    type.field("flies", &Walker::flies);
    type.state("stopped", &Walker::halted);
}

void Walker::goTo(Vec3 point) {
    // A disabled walker ignores the call, so it cannot wake up with a destination from that time.
    if (enabled()) goal = point;
}

bool Walker::onSurface() const {
    return running() && !service<Roster<WalkSurface>>().members().empty();
}

void Walker::onEnable() {
    service<Roster<Walker>>().join(*this);
}

// `halted` is left alone: a walker that was stopped is still stopped when it is enabled again.
void Walker::onDisable() {
    service<Roster<Walker>>().leave(*this);
    goal.reset();
    moving = Vec3(0);
}

}  // namespace korvane
