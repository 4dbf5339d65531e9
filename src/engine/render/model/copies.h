#pragma once

#include <vector>

#include "base/data.h"
#include "base/random.h"
#include "engine/math.h"

namespace korvane {

/// Where each copy of a shape, group or included model goes: its `scale` and `rot`, then `scatter`, `at`, `repeat`
/// and `mirror`, in that order.
std::vector<Mat4> placeCopies(const Data& item, Random& random);

}  // namespace korvane
