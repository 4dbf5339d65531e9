/*
 * Sets marked-up text in a box. The letters are measured in ems, broken into lines, and broken
 * again at smaller sizes until they fit or the smallest size is reached. Only then are they given
 * pens and advances in layout units, from the top line down.
 */
#include "engine/render/flat/text_layout.h"

#include <algorithm>
#include <limits>
#include <span>

#include "engine/render/flat/font.h"
#include "engine/render/flat/markup.h"

namespace korvane {
namespace {

using Glyph = TextLayout::Glyph;

/// Lengths are in ems until the glyphs are placed.
struct Lines {
    struct Line {
        std::span<Glyph> glyphs;
        float width;  ///< Less any spaces at its end.
    };

    // Three lines take two line heights and one em. There must be a line, which `breakLines` sees
    // to even for empty text.
    Vec2 extent() const {
        return {std::ranges::max(all, {}, &Line::width).width,
                static_cast<float>(all.size() - 1) * Font::lineHeight + 1};
    }

    std::vector<Line> all;
    bool brokeAWord = false;
};

float widthOf(std::span<const Glyph> glyphs) {
    float pen = 0;
    float width = 0;
    for (const Glyph& glyph : glyphs) {
        pen += glyph.advance;
        if (glyph.letter != ' ') width = pen;
    }
    return width;
}

// Fills each line as far as it goes. With letters and spaces of 1 em and room for 3, "to be"
// breaks at the b, where the pen reaches 4: "to " ends with width 2, and the pen restarts at 1.
Lines breakLines(std::span<Glyph> glyphs, float room) {
    Lines lines;
    std::size_t first = 0;
    std::size_t wordStart = 0;
    float pen = 0;
    const auto endLine = [&](std::size_t end) {
        const auto line = glyphs.subspan(first, end - first);
        lines.all.push_back({line, widthOf(line)});
        first = wordStart = end;
    };
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        pen += glyphs[i].advance;
        if (glyphs[i].letter == '\n') {
            endLine(i + 1);
            pen = 0;
        } else if (glyphs[i].letter == ' ') {
            wordStart = i + 1;
        } else if (pen > room && i > first) {
            // No space since the line began means that the word itself is too long, so it is cut
            // before this letter. That counts as not fitting, and the caller shrinks the text if
            // it may.
            lines.brokeAWord |= wordStart == first;
            endLine(wordStart == first ? i : wordStart);
            pen = widthOf(glyphs.subspan(first, i + 1 - first));
        }
    }
    endLine(glyphs.size());
    return lines;
}

// Gives 0, 0.5 or 1 of the spare room, so the order of `Align` matters.
float share(Align align) {
    return static_cast<float>(align) / 2;
}

}  // namespace

TextLayout layOutText(Font& font, std::string_view text, const TextStyle& style, Vec2 box) {
    constexpr float shrinkStep = 0.94F;
    TextLayout layout{.glyphs = readLetters(text, style.markup), .size = style.size};
    for (Glyph& glyph : layout.glyphs) glyph.advance = glyph.letter == '\n' ? 0 : font.advance(glyph.letter);

    Lines lines;
    // A size of 40 goes to 37.6, so a box 500 wide grows from 12.5 to 13.3 ems and may need fewer
    // lines.
    for (;; layout.size = std::max(style.smallest, layout.size * shrinkStep)) {
        lines = breakLines(layout.glyphs,
                           style.wrap && box.x > 0 ? box.x / layout.size : std::numeric_limits<float>::max());
        layout.extent = lines.extent() * layout.size;
        const bool fits = !lines.brokeAWord && layout.extent.x <= box.x && layout.extent.y <= box.y;
        if (fits || style.smallest <= 0 || layout.size <= style.smallest) break;
    }

    // Capitals sit in the middle of their em, so that a word on a button looks centred.
    const float top = box.y - (box.y - layout.extent.y) * share(style.vertical);
    // With capitals of 0.7 em at size 40, the base line lies 34 below the top, leaving 6 above and
    // below them.
    float baseLine = top - (1 + font.capitalHeight()) / 2 * layout.size;
    for (const auto& line : lines.all) {
        // Set for lines without glyphs too, so after a final line break `end` is at the start of
        // the new line.
        layout.end = {(box.x - line.width * layout.size) * share(style.horizontal), baseLine};
        for (Glyph& glyph : line.glyphs) {
            glyph.pen = layout.end;
            // Must wait until the size is settled, since `breakLines` measures in ems.
            glyph.advance *= layout.size;
            layout.end.x += glyph.advance;
        }
        baseLine -= Font::lineHeight * layout.size;
    }
    return layout;
}

}  // namespace korvane
