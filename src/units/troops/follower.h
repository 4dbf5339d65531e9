#pragma once

#include "engine/scene/component.h"

namespace korvane {

/// Keeps its object over a unit without turning with it, and goes when the unit does.
class followTroop final : public Component {
public:
    static void describe(Description<followTroop>& type);

private:
    void onLateFrame() override;

    Ref<Object> followed;
    /// For a unit that faces straight ahead, and for one that is turned at all. Their y is a height above the ground.
    Vec3 screenOffset{0};
    Vec3 screenOffset2{0};
};

}  // namespace korvane
