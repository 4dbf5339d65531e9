/*
 * Opens one typeface with FreeType and measures and renders its letters. The methods load glyphs
 * into the one slot of the face, so whatever is needed must be read before the next load replaces
 * it. Advances are remembered, whereas a distance field is made anew at each call.
 */
#include "engine/render/flat/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include "engine/content/content_store.h"
#include "engine/scene/application.h"

namespace korvane {

struct Font::Face {
    // Closing the library also frees the faces opened through it.
    ~Face() { FT_Done_FreeType(library); }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

Font::Font(Application& app) : face(std::make_unique<Face>()) {
    const Data& file = app.content().settings()["font"];
    if (FT_Init_FreeType(&face->library) != 0 || FT_New_Face(face->library, file.text().c_str(), 0, &face->face) != 0) {
        file.fail(fmt::format("cannot open the font {}", file.text()));
    }
    // The bsdf module makes fields from bitmaps, which is the way distanceField takes.
    FT_Property_Set(face->library, "bsdf", "spread", &fieldSpread);
    FT_Set_Pixel_Sizes(face->face, 0, fieldEm);
    FT_Load_Char(face->face, 'H', FT_LOAD_NO_SCALE);
    capitals = static_cast<float>(face->face->glyph->metrics.height) / face->face->units_per_EM;
}

Font::~Font() = default;

float Font::advance(char32_t letter) {
    constexpr float tracking = 0.015F;  // Keeps the outlines of neighbours from running together.
    // A letter that fails to load keeps its 0 and is not tried again.
    const auto [known, isNew] = advances.try_emplace(letter, 0);
    if (isNew && FT_Load_Char(face->face, letter, FT_LOAD_NO_SCALE) == 0) {
        known->second = static_cast<float>(face->face->glyph->advance.x) / face->face->units_per_EM + tracking;
    }
    return known->second;
}

Font::DistanceField Font::distanceField(char32_t letter) {
    // From a bitmap is five times faster than from the outlines. A blank glyph has no field.
    FT_GlyphSlot glyph = face->face->glyph;
    if (FT_Load_Char(face->face, letter, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0 || glyph->bitmap.rows == 0 ||
        FT_Render_Glyph(glyph, FT_RENDER_MODE_SDF) != 0) {
        return {};
    }
    const FT_Bitmap& bitmap = glyph->bitmap;
    DistanceField field{.size = {bitmap.width, bitmap.rows}};
    // FreeType places the top of a bitmap, and taking off the height leads to its bottom.
    field.corner = {glyph->bitmap_left, glyph->bitmap_top - field.size.y};
    // Copied row by row, since the pitch may exceed the width.
    for (int row = 0; row < field.size.y; ++row) {
        const auto* first = bitmap.buffer + std::ptrdiff_t{row} * bitmap.pitch;
        field.distances.insert(field.distances.end(), first, first + bitmap.width);
    }
    return field;
}

}  // namespace korvane
