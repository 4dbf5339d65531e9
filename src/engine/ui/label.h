#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/ui/widget.h"

namespace korvane {

class Box;

constexpr std::array<std::string_view, 3> enumNames(Align) {
    return {"start", "center", "end"};
}

/// Text in the object's rectangle. It is set only when drawn or measured, and again only when it changes.
class Label final : public Widget {
public:
    /// The direction in which the object's `Box` takes the size of the text.
    enum class Fit { None, Width, Height };

    static void describe(Description<Label>& type);

    TextStyle textStyle;
    Color color;
    Color outline = TextLook().outline;
    Fit fit = Fit::None;
    /// Where a text field shows its caret: a byte of the text, which slides to keep that in sight.
    std::optional<std::size_t> caret;

    const std::string& text() const { return words; }
    void setText(std::string text);

    const TextLayout& layoutIn(Vec2 size);
    void fitBox(Box& box);
    /// The byte whose caret place is nearest to a screen point.
    std::size_t offsetAt(Vec2 point);

private:
    struct Setting {
        TextStyle style;
        Vec2 size;
        TextLayout layout;
    };

    void paint(const Brush& brush) override;
    void paintCaret(const Brush& brush, Vec2 foot, float height) const;
    Vec2 cornerIn(const Area& area);

    std::string words;
    std::optional<Setting> setting;
};

constexpr std::array<std::string_view, 3> enumNames(Label::Fit) {
    return {"none", "width", "height"};
}

}  // namespace korvane
