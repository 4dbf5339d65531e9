#pragma once

#include <vector>

#include "engine/color.h"
#include "engine/scene/component.h"

namespace korvane {

/// A glowing ribbon through `points`: a beam, or with `jag` a bolt of lightning.
class Line final : public Component {
public:
    struct Knot {
        Vec3 position;
        float width;
    };

    static void describe(Description<Line>& type);

    /// The ribbon's course in the world at this moment.
    std::vector<Knot> course() const;

    std::vector<Vec3> points;
    bool local = false;  ///< The points are in the object's space, not the world's.
    float width = 1;
    Color color;
    Color core;     ///< Of the thin stroke down the middle.
    float jag = 0;  ///< How far the course flickers aside.
    /// The ribbon swells this many times along its length; as the offset falls, the swellings run toward the end.
    float ripples = 0;
    float rippleOffset = 0;

private:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace korvane
