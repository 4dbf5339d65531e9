#pragma once

#include <span>

#include "adventure/tags.h"
#include "engine/physics/collider.h"

// What several of the adventure's components do alike.
namespace korvane {

/// Those of content/tables/controls.yaml.
namespace control {
constexpr std::string_view jump = "Jump";
constexpr std::string_view attack = "Attack";
constexpr std::string_view grab = "Grab";          ///< One press takes hold and the next lets go.
constexpr std::string_view holdGrab = "HoldGrab";  ///< Drags a block for as long as it is held.
}  // namespace control

inline bool isPlayer(const Object& object) {
    return object.tag() == adventure_tags::player;
}
bool hasAnyTag(const Object& object, std::span<const std::string> tags);
/// Gives the component's object the tag that it needs, with a warning if it had another.
void insistOnTag(const Component& component, std::string_view tag, std::string_view warning);
/// A trigger that rays pass through, on a new child.
Collider& addSensor(Object& parent, std::string name, Vec3 localPosition,
                    const std::function<void(Collider&)>& shape = {});

}  // namespace korvane
