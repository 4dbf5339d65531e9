/*
 * Maps a pointer position to a number and that number to the filled share of a picture. All
 * changes go through `setValue`, which keeps the range, the picture and `onChange` in step.
 */
#include "engine/ui/slider.h"

#include "engine/scene/description.h"
#include "engine/ui/box.h"
#include "engine/ui/picture.h"

namespace korvane {

void Slider::describe(Description<Slider>& type) {
    type.field("fill", &Slider::fill);
    type.field("min", &Slider::lowest);
    type.field("max", &Slider::highest);
    type.field("value", &Slider::current);
    type.field("wholeNumbers", &Slider::wholeNumbers);
    type.field("interactable", &Slider::interactable);
    type.field("onChange", &Slider::onChange);
    type.method("setValue", &Slider::setValue);
}

void Slider::setValue(float value) {
    // With whole numbers from 0 to 10, 7.6 becomes 8 and fills 0.8 of the picture.
    const float held = glm::clamp(wholeNumbers ? std::round(value) : value, lowest, highest);
    // Set even if the value stays the same, since `onCreate` relies on it for the first fill.
    if (fill) fill->amount = highest > lowest ? (held - lowest) / (highest - lowest) : 0;
    // The new value is stored before the event, so listeners already read it.
    if (std::exchange(current, held) != held) onChange();
}

void Slider::onPointerDown(Vec2 point) {
    const Area area = areaOf(object());
    // On an area from -100 to 100, a local x of 50 is 0.75 of the way. Points beyond the edges are
    // clamped by `setValue`.
    setValue(blend(lowest, highest, (object().toLocal({point, 0}).x - area.min.x) / std::max(area.size().x, 1.F)));
}

}  // namespace korvane
