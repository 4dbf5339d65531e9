/*
 * Turns the overlap callbacks of a trigger into flags that can be polled. collided is raised by
 * onOverlapBegin and lasts until the late frame, while colliding is raised by whileOverlapping and
 * lasts until onOverlapEnd.
 */
#include "adventure/trigger_parent.h"

#include "adventure/conventions.h"
#include "engine/scene/description.h"

namespace korvane {

void TriggerParent::describe(Description<TriggerParent>& type) {
    type.field("tagsToCheck", &TriggerParent::tagsToCheck);
}

void TriggerParent::onCreate() {
    if (const auto collider = get<Collider>(); collider && collider->trigger) return;
    log().error("'TriggerParent' script attached to object which does not have a trigger collider ({})",
                object().name());
}

void TriggerParent::onLateFrame() {
    if (std::exchange(collided, false)) hitObject = nullptr;
}

void TriggerParent::onOverlapBegin(Collider& other) {
    collided = collided || counts(other);
    hitObject = other.object();
}

void TriggerParent::whileOverlapping(Collider& other) {
    if (!counts(other)) return;
    colliding = true;
    hitObject = other.object();
}

void TriggerParent::onOverlapEnd(Collider& other) {
    if (!counts(other)) return;
    // If another object that counts is still inside, the next whileOverlapping raises this again
    // and names that object in hitObject.
    colliding = false;
    hitObject = nullptr;
}

bool TriggerParent::counts(const Collider& other) const {
    return tagsToCheck.empty() || hasAnyTag(other.object(), tagsToCheck);
}

}  // namespace korvane
