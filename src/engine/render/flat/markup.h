#pragma once

#include <string_view>
#include <vector>

#include "engine/render/flat/text_layout.h"

namespace korvane {

/// The letters of `text` with their styles, not yet placed. What is not a known tag is text; bad UTF-8 shows as such.
std::vector<TextLayout::Glyph> readLetters(std::string_view text, bool markup);

}  // namespace korvane
