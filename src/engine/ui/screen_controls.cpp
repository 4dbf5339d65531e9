/*
 * Turns touches on the screen into axes and buttons of the `Controls`, where other code reads
 * them. Both components put their input back to rest when released or disabled, so nothing stays
 * tilted or held after they are gone.
 */
#include "engine/ui/screen_controls.h"

#include "engine/input/controls.h"
#include "engine/scene/description.h"
#include "engine/ui/box.h"
#include "engine/ui/button.h"

namespace korvane {

void ScreenStick::describe(Description<ScreenStick>& type) {
    type.field("knob", &ScreenStick::knob);
    type.field("reach", &ScreenStick::reach);
    type.field("horizontal", &ScreenStick::horizontal);
    type.field("vertical", &ScreenStick::vertical);
}

void ScreenStick::onPointerDown(Vec2 point) {
    const Vec2 way = (Vec2(object().toLocal({point, 0})) - areaOf(object()).center()) / reach;
    // Shortens ways beyond full tilt without turning them: 3, 0 becomes 1, 0, while 0.3, 0.4
    // stays. The floor of 1 also avoids a division by zero at the middle.
    tilt(way / std::max(glm::length(way), 1.F));
}

void ScreenStick::tilt(Vec2 amount) {
    if (knob) knob->setLocalPosition({areaOf(object()).center() + amount * reach, 0});
    service<Controls>().setAxis(horizontal, amount.x);
    service<Controls>().setAxis(vertical, amount.y);
}

void ScreenKey::describe(Description<ScreenKey>& type) {
    type.field("button", &ScreenKey::button).required();
}

void ScreenKey::style(Brush& brush) {
    // Asks the `Controls` and not the pointer, so the key looks pressed whatever holds the button.
    if (service<Controls>().held(button)) sink(brush);
}

void ScreenKey::onPointerDown(Vec2) {
    service<Controls>().setButton(button, true);
}

void ScreenKey::onPointerUp() {
    service<Controls>().setButton(button, false);
}

}  // namespace korvane
