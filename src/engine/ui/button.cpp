/*
 * Alters the brush for a button and what is painted below it, and answers a tap with a sound
 * followed by the button's own event. The pressed look lasts as long as `held` is set.
 */
#include "engine/ui/button.h"

#include "engine/audio/audio.h"
#include "engine/scene/description.h"

namespace korvane {

void Button::describe(Description<Button>& type) {
    type.field("onClick", &Button::onClick);
    type.field("interactable", &Button::interactable);
    type.field("greys", &Button::greys);
    type.field("sinks", &Button::sinks);
    type.field("sound", &Button::sound);
    type.method("tap", &Button::onTap);
}

void Button::style(Brush& brush) {
    if (!interactable && greys) brush.grey = true;
    if (held && sinks) sink(brush);
}

void Button::onTap() {
    service<Audio>().playOnce(sound ? sound : Asset<Sound>::named(app().content(), "click"));
    onClick();
}

void sink(Brush& brush) {
    constexpr float depth = 5;
    constexpr float shrinkage = 0.96F;
    constexpr Color shade{0.88F, 0.88F, 0.92F};
    // Moves along the pose's own y axis, so the 5 units turn and scale with the widget.
    brush.pose[3] -= brush.pose[1] * depth;
    brush.scaleAboutCenter(shrinkage);
    brush.tint = brush.tint * shade;
}

}  // namespace korvane
