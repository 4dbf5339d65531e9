/*
 * Keeps bodies and joints in rosters while they are enabled, and has the colliders at and below a
 * body look for their body again when it comes or goes. Positions remembered from the last step
 * are dropped when a body is enabled or jumps, since they no longer tell how it moved.
 */
#include "engine/physics/body.h"

#include "engine/physics/physics.h"
#include "engine/scene/description.h"
#include "engine/scene/roster.h"

namespace korvane {

void Body::describe(Description<Body>& type) {
    type.field("mass", &Body::mass);
    type.field("kinematic", &Body::kinematic);
    type.field("gravity", &Body::gravity);
    type.field("drag", &Body::drag);
    type.field("angularDrag", &Body::angularDrag);
    type.field("lockPosition", &Body::lockPosition);
    type.field("lockRotation", &Body::lockRotation);
    type.field("velocity", &Body::linear);
}

void Body::jumpTo(Vec3 position) {
    object().setPosition(position);
    lastPosition.reset();
    // The colliders remember places of their own, which the jump makes just as stale as the
    // body's.
    for (const auto& collider : object().getAllInChildren<Collider>()) collider->lastCenter.reset();
}

void Body::onEnable() {
    service<Physics>();
    service<Roster<Body>>().join(*this);
    lastPosition.reset();
    tellColliders();
}

void Body::onDisable() {
    service<Roster<Body>>().leave(*this);
    // Comes after the body has left the roster, so the colliders search with this one already gone
    // from it.
    tellColliders();
}

void Body::tellColliders() {
    for (const auto& collider : object().getAllInChildren<Collider>()) collider->findBody();
}

void Joint::describe(Description<Joint>& type) {
    type.field("to", &Joint::to).required();
}

void Joint::onEnable() {
    service<Roster<Joint>>().join(*this);
}

void Joint::onDisable() {
    service<Roster<Joint>>().leave(*this);
}

}  // namespace korvane
