#pragma once

#include <span>

#include "base/data.h"
#include "engine/render/model/shape.h"

namespace korvane {

/// Reads a colour: a name from one of `palettes`, of which the last has the first say, a team colour, or six hex
/// digits. A palette's entry may itself be a name.
Paint readPaint(const Data& color, std::span<const Data> palettes);

void decode(const Data& data, class Loader& loader, Paint& field);

}  // namespace korvane
