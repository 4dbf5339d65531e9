/*
 * Moves its object one grid cell at a time from the two input axes. onFrame starts a step only
 * when none is under way, and the routine then blends the position over the following frames.
 */
#include "collection/widgets/grid_move.h"

#include "engine/input/controls.h"
#include "engine/scene/description.h"

namespace korvane {
namespace {

constexpr float diagonalFactor = 0.7071F;

}  // namespace

void GridMove::describe(Description<GridMove>& type) {
    type.field("moveSpeed", &GridMove::moveSpeed);
    type.field("gridSize", &GridMove::gridSize);
    type.field("gridOrientation", &GridMove::gridOrientation);
    type.field("allowDiagonals", &GridMove::allowDiagonals);
    type.field("correctDiagonalSpeed", &GridMove::correctDiagonalSpeed);
    type.state("isMoving", &GridMove::isMoving);
}

void GridMove::onFrame() {
    if (isMoving()) return;
    Vec2 input{service<Controls>().axis("Horizontal"), service<Controls>().axis("Vertical")};
    // Drops the weaker axis; on a tie the horizontal one goes.
    if (!allowDiagonals) (std::abs(input.x) > std::abs(input.y) ? input.y : input.x) = 0;
    if (input != Vec2(0)) step = start(move(input));
}

Routine GridMove::move(Vec2 input) {
    // Only the sign of the input counts, so a slight tilt still moves a whole cell.
    const Vec2 way = glm::sign(input) * gridSize;
    const Vec3 startPosition = object().position();
    const Vec3 endPosition =
        startPosition + (gridOrientation == Orientation::Vertical ? Vec3(way, 0) : Vec3(way.x, 0, way.y));
    // A diagonal is about 1.41 times as long as a side, so it gets that much more time to keep the
    // same speed.
    const float factor = correctDiagonalSpeed && way.x != 0 && way.y != 0 ? diagonalFactor : 1;

    for (float t = 0; t < 1;) {
        // At speed 3 and cell size 1, a straight step takes a third of a second.
        t += clock().delta() * moveSpeed / gridSize * factor;
        object().setPosition(blend(startPosition, endPosition, t));
        co_await nextFrame;
    }
}

}  // namespace korvane
