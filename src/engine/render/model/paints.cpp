/*
 * Turns the text of a colour into a Paint by following names through the palettes until a team
 * colour or hex digits turn up. Literals are tried before palettes, so an entry called `team` is
 * never looked up.
 */
#include "engine/render/model/paints.h"

#include <optional>

#include "engine/content/codec.h"

namespace korvane {
namespace {

constexpr int longestAliasChain = 8;

std::optional<Paint> literalPaint(const std::string& text) {
    if (text == "team") return Paint{text, Vec3(0), 1};
    if (text == "team-dark") return Paint{text, Vec3(0), 0.62F};
    if (text == "team-light") return Paint{text, Vec3(0.45F), 0.55F};
    if (const auto color = Color::fromHex(text)) return Paint{text, color->vector()};
    return std::nullopt;
}

const Data* lookUp(const std::string& name, std::span<const Data> palettes) {
    for (auto palette = palettes.rbegin(); palette != palettes.rend(); ++palette) {
        if (const Data* value = palette->find(name)) return value;
    }
    return nullptr;
}

}  // namespace

Paint readPaint(const Data& color, std::span<const Data> palettes) {
    const Data* value = &color;
    for (int alias = 0; alias < longestAliasChain; ++alias) {
        // Keeps the name that was first asked for, not the literal at the end of the chain. The
        // eighth round is the last, so up to seven lookups can succeed.
        if (const auto paint = literalPaint(value->text())) return {color.text(), paint->rgb, paint->team};
        const Data* meaning = lookUp(value->text(), palettes);
        if (!meaning) value->fail("there is no colour named " + value->text());
        // The next search starts again at the last palette, so a model can recolour what a common
        // entry refers to.
        value = meaning;
    }
    color.fail("the colour " + color.text() + " stands for itself");
}

void decode(const Data& data, Loader& loader, Paint& field) {
    field = readPaint(data, std::span(&loader.app().content().table("palette"), 1));
}

}  // namespace korvane
