/*
 * Checks how marked-up text becomes placed glyphs: which tags are consumed as style, which stay
 * visible, and how a text is fitted into its area by wrapping or shrinking.
 */
#include "engine/render/flat/text_layout.h"

#include "engine/render/flat/font.h"
#include "engine/stage.h"

namespace korvane {
namespace {

std::u32string lettersOf(const TextLayout& layout) {
    std::u32string letters;
    for (const auto& glyph : layout.glyphs) letters += glyph.letter;
    return letters;
}

TEST(TextLayout, ReadsKnownTagsAndShowsEverythingElse) {
    Stage<> stage;
    const auto set = [&](std::string_view text) {
        return layOutText(stage.app.service<Font>(), text, {}, {2000, 100});
    };
    // Letters count by code point, so the two-byte ñ is glyph 0. The unknown tag and the colour
    // that can't be read stay in the text as typed.
    const TextLayout marked = set("<b>ñ<color=#ff0000>a</color></b><i>b</i><u><color=nope>");
    EXPECT_EQ(lettersOf(marked), U"ñab<u><color=nope>");
    EXPECT_TRUE(marked.glyphs[0].bold && !marked.glyphs[0].hasColor);
    EXPECT_EQ(marked.glyphs[1].color, (Color{1, 0, 0}));
    EXPECT_TRUE(marked.glyphs[2].italic && !marked.glyphs[2].bold && !marked.glyphs[2].hasColor);
    EXPECT_EQ(lettersOf(set(literally("<b>x</b>"))), U"<b>x</b>");
    // The byte 0xff never occurs in UTF-8 and shows as a question mark; a lone < opens no tag.
    EXPECT_EQ(lettersOf(set("a\xff<")), U"a?<");
}

TEST(TextLayout, WrapsAtSpacesAndShrinksBeforeItBreaksAWord) {
    Stage<> stage;
    Font& font = stage.app.service<Font>();
    const TextLayout wrapped = layOutText(font, "Open the chest", {.size = 40}, {200, 200});
    EXPECT_LE(wrapped.extent.x, 200);
    // Spaces count as glyphs, so 7 ends "the" and 9 begins "chest". The pen's y grows upwards, so
    // a later line has a smaller one.
    EXPECT_EQ(wrapped.glyphs[0].pen.y, wrapped.glyphs[7].pen.y);
    EXPECT_LT(wrapped.glyphs[9].pen.y, wrapped.glyphs[0].pen.y);

    // A single word offers no space to wrap at, so only a size between 20 and 40 can keep it on
    // one line.
    const TextLayout shrunk = layOutText(font, "Entrenamiento", {.size = 40, .smallest = 20}, {200, 200});
    EXPECT_LE(shrunk.extent.x, 200);
    EXPECT_EQ(shrunk.glyphs.front().pen.y, shrunk.glyphs.back().pen.y);
}

}  // namespace
}  // namespace korvane
