#pragma once

#include <string_view>

#include "base/result.h"
#include "engine/math.h"
#include "engine/render/bitmap.h"

namespace korvane {

/// Stretches a drawing of `ownSize` over a premultiplied bitmap of `size`.
Result<Bitmap> drawSvg(std::string_view svg, Vec2 ownSize, glm::ivec2 size);

}  // namespace korvane
