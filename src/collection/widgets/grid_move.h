#pragma once

#include <array>

#include "engine/scene/component.h"

namespace korvane {

/// Moves its object by the two input axes, in whole steps of a grid.
class GridMove final : public Component {
public:
    /// The plane of the steps: the ground, or upright.
    enum class Orientation { Horizontal, Vertical };

    static void describe(Description<GridMove>& type);

    bool isMoving() const { return !step.done(); }

private:
    void onFrame() override;
    Routine move(Vec2 input);

    float moveSpeed = 3;
    float gridSize = 1;
    Orientation gridOrientation = Orientation::Horizontal;
    bool allowDiagonals = false;
    bool correctDiagonalSpeed = true;
    RoutineHandle step;
};

constexpr std::array<std::string_view, 2> enumNames(GridMove::Orientation) {
    return {"Horizontal", "Vertical"};
}

}  // namespace korvane
