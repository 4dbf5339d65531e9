/*
 * Sets text into glyph positions, keeps the result, and uses it for drawing, for fitting a box and
 * for finding the byte under a point. All three go through `layoutIn`, which sets the text again
 * only if the style, the size or the text has changed. With a caret, drawing and finding also
 * share `cornerIn`, so that a text that has slid is searched where it is seen.
 */
#include "engine/ui/label.h"

#include "engine/render/flat/font.h"
#include "engine/scene/description.h"
#include "engine/ui/box.h"
#include "engine/ui/interface.h"

namespace korvane {
namespace {

constexpr float caretWidth = 4;

// Relies on glyphs sorted by offset. A byte without a glyph of its own gets the pen of the next
// one, and a byte past the last glyph gets the end of the text.
Vec2 penAt(const TextLayout& layout, std::size_t offset) {
    const auto glyph = std::ranges::lower_bound(layout.glyphs, offset, {}, &TextLayout::Glyph::offset);
    return glyph == layout.glyphs.end() ? layout.end : glyph->pen;
}

}  // namespace

void Label::describe(Description<Label>& type) {
    type.field("text", &Label::words);
    type.field("size", &Label::textStyle, &TextStyle::size);
    type.field("smallest", &Label::textStyle, &TextStyle::smallest);
    type.field("align", &Label::textStyle, &TextStyle::horizontal);
    type.field("alignY", &Label::textStyle, &TextStyle::vertical);
    type.field("wrap", &Label::textStyle, &TextStyle::wrap);
    type.field("markup", &Label::textStyle, &TextStyle::markup);
    type.field("color", &Label::color);
    type.field("outline", &Label::outline);
    type.field("fit", &Label::fit);
    type.method("setText", &Label::setText);
}

void Label::setText(std::string text) {
    if (text == words) return;
    words = std::move(text);
    setting.reset();
    // Without a fit the box does not depend on the text, so the layout can stay.
    if (fit != Fit::None) service<Interface>().layoutChanged();
}

const TextLayout& Label::layoutIn(Vec2 size) {
    TextStyle style = textStyle;
    if (fit != Fit::None) style.smallest = 0;
    // The box is about to take its width from the lines, so they must not break at the width it
    // has now.
    if (fit == Fit::Width) style.wrap = false;
    // The text is not compared here; `setText` empties `setting` instead.
    if (!setting || setting->style != style || setting->size != size) {
        setting = {style, size, layOutText(service<Font>(), words, style, size)};
    }
    return setting->layout;
}

void Label::fitBox(Box& box) {
    if (fit == Fit::None) return;
    const int direction = fit == Fit::Width ? 0 : 1;
    box.fitTo(direction, layoutIn(box.size()).extent[direction]);
}

std::size_t Label::offsetAt(Vec2 point) {
    const Area area = areaOf(object());
    const Vec2 local = Vec2(object().toLocal({point, 0})) - cornerIn(area);
    const TextLayout& layout = layoutIn(area.size());
    // The end of the text is the first candidate, which also answers for an empty text. On a tie
    // the earlier candidate stays.
    std::size_t nearest = words.size();
    float distance = glm::distance(local, layout.end);
    for (const auto& glyph : layout.glyphs) {
        if (glm::distance(local, glyph.pen) >= distance) continue;
        distance = glm::distance(local, glyph.pen);
        nearest = glyph.offset;
    }
    return nearest;
}

void Label::paint(const Brush& brush) {
    if (words.empty() && !caret) return;
    const Vec2 corner = cornerIn(brush.area);
    const TextLayout& layout = layoutIn(brush.area.size());
    const Color ink = color * brush.tint;
    // The outline's opacity is multiplied by the ink's, so both fade together.
    brush.painter.text(brush.pose, corner, layout, {ink, outline.withOpacity(outline.a * ink.a)});
    if (caret) paintCaret(brush, corner + penAt(layout, *caret), layout.size);
}

void Label::paintCaret(const Brush& brush, Vec2 foot, float height) const {
    constexpr double litShare = 0.6;  // Of each second.
    constexpr float descent = 0.2F;
    if (std::fmod(clock().realTime(), 1) > litShare) return;
    // With a height of 50, the caret reaches from 10 below the pen to 40 above it.
    const Vec2 bottom = foot - Vec2(0, height * descent);
    brush.painter.rectangle(brush.pose, {bottom, bottom + Vec2(caretWidth, height)}, color * brush.tint);
}

Vec2 Label::cornerIn(const Area& area) {
    if (!caret) return area.min;
    const Vec2 pen = penAt(layoutIn(area.size()), *caret);
    // In an area 300 wide, a pen at 320 moves the text left by 24, which puts the caret's right
    // edge on the border. A pen below the area lifts the text by as much.
    return area.min - Vec2(std::max(pen.x + caretWidth - area.size().x, 0.F), std::min(pen.y, 0.F));
}

}  // namespace korvane
