#pragma once

#include <limits>

#include "engine/math.h"

namespace korvane {

/// A box along the axes. It starts empty.
struct Extent {
    Vec3 low{std::numeric_limits<float>::max()};
    Vec3 high{std::numeric_limits<float>::lowest()};

    bool empty() const { return low.x > high.x; }
    Vec3 center() const { return (low + high) / 2.0F; }
    Vec3 size() const { return empty() ? Vec3(0) : high - low; }

    void include(Vec3 point) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }

    /// The box around this one after `matrix`.
    Extent moved(const Mat4& matrix) const {
        const Vec3 middle = matrix * Vec4(center(), 1);
        Vec3 reach{0};
        for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(matrix[axis])) * size()[axis] / 2.0F;
        return {middle - reach, middle + reach};
    }
};

}  // namespace korvane
