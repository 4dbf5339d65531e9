/*
 * A rectangle held by two corners, with tests that count on min being the lower left one.
 */
#pragma once

#include "engine/math.h"

namespace korvane {

/// A rectangle with y up.
struct Area {
    Vec2 min{0};
    Vec2 max{0};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) / 2.F; }
    bool contains(Vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
    }
    bool overlaps(const Area& other) const {
        // Areas that merely share an edge do not overlap.
        return min.x < other.max.x && min.y < other.max.y && other.min.x < max.x && other.min.y < max.y;
    }
    // Areas that lie apart give a negative size here.
    Area within(const Area& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    bool operator==(const Area&) const = default;
};

}  // namespace korvane
