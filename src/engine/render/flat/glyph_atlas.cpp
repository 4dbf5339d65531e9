#include "engine/render/flat/glyph_atlas.h"

#include <algorithm>

namespace korvane {
namespace {

/// Room for more glyphs than the font has.
constexpr glm::ivec2 sheetSize{2048, 1536};

}  // namespace

GlyphAtlas::GlyphAtlas(Font& font) : font(font), sheet(sheetSize, gl::Texture::Format::Red) {}

const GlyphAtlas::Entry& GlyphAtlas::operator[](char32_t letter) {
    const auto [known, isNew] = entries.try_emplace(letter);
    if (!isNew) return known->second;

    const Font::DistanceField field = font.distanceField(letter);
    if (next.x + field.size.x > sheetSize.x) next = {0, next.y + std::exchange(rowHeight, 0)};
    if (field.distances.empty() || next.y + field.size.y > sheetSize.y) return known->second;
    sheet.write(next, field.size, field.distances.data());

    // The field's rim is left out: no outline reaches it, and filtering there would pick up the neighbours.
    const Vec2 rim(2);
    const Vec2 low = Vec2(next) + rim;
    const Vec2 high = Vec2(next + field.size) - rim;
    known->second.uv = {Vec2(low.x, high.y) / Vec2(sheetSize), Vec2(high.x, low.y) / Vec2(sheetSize)};
    known->second.quad = {(Vec2(field.corner) + rim) / float{Font::fieldEm},
                          (Vec2(field.corner + field.size) - rim) / float{Font::fieldEm}};
    next.x += field.size.x;
    rowHeight = std::max(rowHeight, field.size.y);
    return known->second;
}

}  // namespace korvane
