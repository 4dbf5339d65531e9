/*
 * Keeps real scene objects behind calls that are repeated frame after frame. A call takes the
 * entry at its place in the order of calls through `next`, which reuses the object there if the
 * kind matches and otherwise has `make` build one from a template. Taps and typing set `touched`
 * on the entry, and the following call for it reads and clears that. `endFrame` drops the entries
 * that were not asked for and starts the count again.
 */
#include "engine/ui/overlay.h"

#include "engine/scene/scene.h"
#include "engine/ui/box.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"

namespace korvane {
namespace {

constexpr float unitsPerPoint = 2;

}  // namespace

void Overlay::label(Place place, std::string text) {
    next("overlay-label", place).object->get<Label>()->setText(std::move(text));
}

bool Overlay::button(Place place, std::string text) {
    Entry& entry = next("overlay-button", place);
    if (entry.object->name() != text) entry.object->setName(text);
    entry.object->getInChildren<Label>()->setText(std::move(text));
    // Reading clears the flag, so one tap is reported once.
    return std::exchange(entry.touched, false);
}

void Overlay::textArea(Place place, std::string& text) {
    Entry& entry = next("overlay-text-area", place);
    TextField& field = *entry.object->get<TextField>();
    // What the player typed wins over the caller's text; otherwise the caller's text goes into the
    // field.
    if (entry.touched) text = field.text();
    field.setText(text);
    // Cleared last, because `setText` fires `onChange` when the text differs, and that marks the
    // entry as touched too.
    entry.touched = false;
}

void Overlay::endFrame() {
    // With five entries and three calls in this frame, the last two go.
    for (; entries.size() > used; entries.pop_back()) {
        if (!entries.back().object) continue;
        entries.back().object->hide();
        entries.back().object->remove();
    }
    used = 0;
}

// The reference holds until a later call makes `entries` grow. `kind` is kept as a view, so its
// characters must outlive the entry.
Overlay::Entry& Overlay::next(std::string_view kind, Place place) {
    if (used == entries.size()) entries.emplace_back();
    Entry& entry = entries[used];
    if (!entry.object || entry.kind != kind) {
        if (entry.object) entry.object->remove();
        entry = {kind, make(kind)};
    }
    // Counted after `make`, whose listener takes `used` as the index of this entry.
    ++used;

    Box& box = *entry.object->get<Box>();
    const Area screen = areaOf(*canvas);
    box.setSize(Vec2(place.width, place.height) * unitsPerPoint);
    // Places run downward from the top and the canvas upward, hence the minus: a place at 10, 20
    // puts the corner 20 units right of and 40 below the top left.
    box.moveCornerTo(Vec2(screen.min.x, screen.max.y) + Vec2(place.x, -place.y) * unitsPerPoint);
    return entry;
}

Object& Overlay::make(std::string_view kind) {
    Scene& scene = app.scene();
    if (!canvas) canvas = scene.create(scene.templateNamed("overlay-canvas"));
    Object& made = scene.create(scene.templateNamed(kind), {.parent = canvas});
    made.setName(std::string(kind));

    // An index outlasts a reallocation of `entries`, which a pointer to the entry would not; the
    // check covers entries that were dropped since.
    const auto touch = [this, index = used] {
        if (index < entries.size()) entries[index].touched = true;
    };
    if (const Ref<Button> button = made.get<Button>()) button->onClick.listen(*button, touch);
    if (const Ref<TextField> field = made.get<TextField>()) field->onChange.listen(*field, touch);
    return made;
}

}  // namespace korvane
