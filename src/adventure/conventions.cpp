/*
 * Small helpers for tags and trigger volumes that the adventure's components share.
 */
#include "adventure/conventions.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/scene/description.h"

namespace korvane {

// An empty list matches nothing.
bool hasAnyTag(const Object& object, std::span<const std::string> tags) {
    return std::ranges::find(tags, object.tag()) != tags.end();
}

void insistOnTag(const Component& component, std::string_view tag, std::string_view warning) {
    if (component.object().tag() == tag) return;
    component.object().setTag(std::string(tag));
    component.log().warning("{}", warning);
}

Collider& addSensor(Object& parent, std::string name, Vec3 localPosition, const std::function<void(Collider&)>& shape) {
    Object& sensor = parent.scene().createEmpty(std::move(name), parent);
    sensor.setLocalPosition(localPosition);
    sensor.setLayer(unseenLayer);
    // The trigger flag is set before `shape` runs, so a caller can still override it. Without a
    // `shape` the collider keeps its default form.
    return sensor.add<Collider>([&shape](Collider& collider) {
        collider.trigger = true;
        if (shape) shape(collider);
    });
}

}  // namespace korvane
