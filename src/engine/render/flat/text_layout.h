#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/math.h"

namespace korvane {

enum class Align { Start, Center, End };

struct TextStyle {
    float size = 40;     ///< The height of an em, in layout units.
    float smallest = 0;  ///< Above 0, text that does not fit its box shrinks as far as this size.
    Align horizontal = Align::Center;
    Align vertical = Align::Center;  ///< `Start` is the top.
    bool wrap = true;
    /// Reads <b>, <i> and <color=#RRGGBB> or <color=NAME>. Text from other players must not, or go through `literally`.
    bool markup = true;

    bool operator==(const TextStyle&) const = default;
};

/// Text set in the game's font, within a box whose bottom left corner is the origin. Needs no GL.
struct TextLayout {
    struct Glyph {
        char32_t letter;
        Vec2 pen;  ///< On the base line.
        float advance;
        std::size_t offset;  ///< Of its first byte in the text.
        Color color;
        bool hasColor;  ///< From mark-up, in place of the text's own.
        bool bold;
        bool italic;
    };

    std::vector<Glyph> glyphs;  ///< Spaces too.
    float size = 0;             ///< After shrinking.
    Vec2 extent{0};             ///< What the lines take up, which may be more than the box.
    Vec2 end{0};                ///< The pen after the last glyph.
};

class Font;

/// `font` is the application's: `service<Font>()`.
TextLayout layOutText(Font& font, std::string_view text, const TextStyle& style, Vec2 box);

/// Mark-up that shows as exactly `text`.
std::string literally(std::string_view text);

}  // namespace korvane
