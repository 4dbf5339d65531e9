/*
 * Both widgets work by altering the brush that an object passes on to its children, so nested
 * opacities multiply.
 */
#include "engine/ui/group.h"

#include "engine/scene/description.h"

namespace korvane {

void Group::describe(Description<Group>& type) {
    type.field("opacity", &Group::opacity);
    type.field("solid", &Group::solid);
    type.field("clips", &Group::clips);
}

void Group::style(Brush& brush) {
    brush.tint.a *= opacity;
    if (clips) brush.clipTo(brush.area);
}

void PopIn::describe(Description<PopIn>& type) {
    type.field("seconds", &PopIn::seconds);
    type.field("from", &PopIn::from);
}

void PopIn::style(Brush& brush) {
    constexpr float bounce = 2.2F;
    const float left = 1 - static_cast<float>(clock().realTime() - shownAt) / seconds;
    // Written this way round to return for NaN too, which zero `seconds` gives at the moment of
    // showing.
    if (!(left > 0)) return;
    // Halfway, `left` is 0.5 and `grown` 1.15, so a start of 0.8 has reached 1.03.
    const float grown = 1 - left * left * ((bounce + 1) * left - bounce);  // Passes 1 and comes back to it.
    brush.scaleAboutCenter(from + (1 - from) * grown);
    brush.tint.a *= 1 - left * left * left;
}

}  // namespace korvane
