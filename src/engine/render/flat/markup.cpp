/*
 * Splits text into styled letters and takes the mark-up out on the way. At a '<', readLetters
 * hands what stands before the next '>' to OpenTags, whose state styles the letters that follow; a
 * tag that it refuses comes out as ordinary letters. The function literally prepares text that
 * must not be read as mark-up.
 */
#include "engine/render/flat/markup.h"

#include <algorithm>
#include <optional>

#include <utf8.h>

#include "base/text.h"

namespace korvane {
namespace {

/// Takes no room, and stops a '<' before it from opening a tag.
constexpr char32_t zeroWidthSpace = 0x200B;

std::optional<Color> colorNamed(std::string_view name) {
    constexpr std::pair<std::string_view, std::string_view> names[] = {
        {"white", "ffffff"},  {"black", "000000"}, {"grey", "a8b0c0"}, {"red", "ff5a4f"},  {"orange", "ffa030"},
        {"yellow", "ffe14d"}, {"green", "6fdc4a"}, {"cyan", "5fe6f0"}, {"blue", "5aa0ff"}, {"magenta", "f070e8"}};
    const auto found = std::ranges::find(names, name, [](const auto& entry) { return entry.first; });
    // A name that is not listed is tried as hex digits.
    return Color::fromHex(found == std::end(names) ? name : found->second);
}

// Bold and italic are plain switches, so one closing tag ends them however often they were opened.
// Colours nest, and closing one brings back the one before; with none open, the closing tag is
// refused.
struct OpenTags {
    /// False if `tag`, which comes without its brackets, is not one of ours.
    bool apply(std::string_view tag) {
        constexpr std::string_view colorTag = "color=";
        if (tag == "b" || tag == "/b") {
            bold = tag == "b";
        } else if (tag == "i" || tag == "/i") {
            italic = tag == "i";
        } else if (tag == "/color" && !colors.empty()) {
            colors.pop_back();
        } else if (const auto color =
                       tag.starts_with(colorTag) ? colorNamed(tag.substr(colorTag.size())) : std::nullopt) {
            colors.push_back(*color);
        } else {
            return false;
        }
        return true;
    }

    std::vector<Color> colors;
    bool bold = false;
    bool italic = false;
};

}  // namespace

std::vector<TextLayout::Glyph> readLetters(std::string_view text, bool markup) {
    // This includes the closing bracket, so a tag has at most 19 characters, and a lone '<' costs
    // only a short search.
    constexpr std::size_t longestTag = 20;
    std::string valid;
    // The unchecked reader below needs valid UTF-8, or it could run past the end.
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid), '?');

    std::vector<TextLayout::Glyph> glyphs;
    OpenTags tags;
    for (auto at = valid.begin(); at != valid.end();) {
        const auto offset = static_cast<std::size_t>(at - valid.begin());
        const char32_t letter = utf8::unchecked::next(at);
        if (markup && letter == '<') {
            const auto rest = std::string_view(at, valid.end()).substr(0, longestTag);
            const auto length = rest.find('>');
            if (length != std::string_view::npos && tags.apply(rest.substr(0, length))) {
                at += static_cast<std::ptrdiff_t>(length) + 1;
                continue;
            }
        }
        if (letter == zeroWidthSpace || (letter < ' ' && letter != '\n')) continue;
        const bool colored = !tags.colors.empty();
        glyphs.push_back(
            {letter, {}, 0, offset, colored ? tags.colors.back() : Color{}, colored, tags.bold, tags.italic});
    }
    return glyphs;
}

std::string literally(std::string_view text) {
    // The space becomes part of the tag's name, so no tag matches, and readLetters then drops it.
    return replaceAll(text, "<", "<\u200B");
}

}  // namespace korvane
