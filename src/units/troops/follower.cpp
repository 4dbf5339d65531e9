/*
 * Moves its object in the late frame to the followed unit's x and z plus an offset.
 */
#include "units/troops/follower.h"

#include "engine/scene/description.h"

namespace korvane {

void followTroop::describe(Description<followTroop>& type) {
    type.field("followed", &followTroop::followed);
    type.field("screenOffset", &followTroop::screenOffset);
    type.field("screenOffset2", &followTroop::screenOffset2);
}

void followTroop::onLateFrame() {
    if (!followed) return object().remove();
    const Vec3 offset = std::abs(followed->rotation().y) > 0 ? screenOffset2 : screenOffset;
    // (3, 2, 5) with offset (0, 4, 1) gives (3, 4, 6).
    object().setPosition(followed->position() * Vec3(1, 0, 1) + offset);
}

}  // namespace korvane
