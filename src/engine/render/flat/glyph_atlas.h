#pragma once

#include <unordered_map>

#include "engine/render/flat/area.h"
#include "engine/render/flat/font.h"
#include "engine/render/gl.h"

namespace korvane {

/// The distance fields of the glyphs drawn so far, on one texture.
class GlyphAtlas {
public:
    struct Entry {
        Area quad;  ///< In ems from the pen. Empty for a blank, and for a glyph that found no room.
        Area uv;
    };

    explicit GlyphAtlas(Font& font);

    const Entry& operator[](char32_t letter);
    const gl::Texture& texture() const { return sheet; }

private:
    Font& font;
    gl::Texture sheet;
    std::unordered_map<char32_t, Entry> entries;
    glm::ivec2 next{0};
    int rowHeight = 0;
};

}  // namespace korvane
