#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace korvane {

/// A box along the world's axes, whose top can be walked on.
struct GroundBox {
    static void describe(Description<GroundBox>& type);
    bool operator==(const GroundBox&) const = default;

    Vec3 center{0};
    Vec3 size{1};
};

/// Where the scene's walkers can go; flyers have the rectangle around it all. A scene has one at most.
///
///     WalkSurface:
///       boxes:
///         - {center: [0, -0.5, -23.5], size: [56, 1, 41]}
///         - {center: [16, -0.5, 0], size: [6, 1, 8]}
class WalkSurface final : public Component {
public:
    static void describe(Description<WalkSurface>& type);

    std::vector<GroundBox> boxes;

private:
    void onEnable() override;
    void onDisable() override;
};

/// A circle around its object that walkers keep out of. Their centres stay up to 1 from its rim.
class Obstacle final : public Component {
public:
    static void describe(Description<Obstacle>& type);

    float radius = 1;

private:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace korvane
