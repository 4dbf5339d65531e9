/*
 * Answers for named axes and buttons by joining two sources: the keys that `Input` reports for
 * this frame, and the state last given through `setAxis` and `setButton`. The constructor reads
 * the names and their keys from the table once, and lookups go through `named`. Nothing is used up
 * by asking, so several callers can see the same press within a frame.
 */
#include "engine/input/controls.h"

#include "engine/content/content_store.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"

namespace korvane {
namespace {

std::vector<std::string> readKeys(const Data& data) {
    std::vector<std::string> keys;
    for (const Data& key : data.oneOrMany()) keys.push_back(key.text());
    return keys;
}

template <class T>
T& named(TextMap<T>& controls, std::string_view name) {
    // Unlike `operator[]`, `find` adds no entry for an unknown name.
    const auto found = controls.find(name);
    if (found == controls.end()) throw std::logic_error(fmt::format("there is no control '{}'", name));
    return found->second;
}

}  // namespace

Controls::Controls(Application& app) : app(app), input(app.service<Input>()) {
    const Data& table = app.content().table("controls");
    for (const auto& [name, row] : table["axes"].entries()) {
        axes[name] = {readKeys(row["negative"]), readKeys(row["positive"])};
    }
    for (const auto& [name, keys] : table["buttons"].entries()) buttons[name] = {readKeys(keys)};
}

float Controls::axis(std::string_view name) {
    const Axis& found = named(axes, name);
    // Each side counts once however many of its keys are held, and opposite sides cancel out. A
    // tilt of 0.5 with a positive key gives 1.5, which is clamped to 1.
    const int keys = any(found.positive, &Input::keyHeld) - any(found.negative, &Input::keyHeld);
    return std::clamp(found.tilt + static_cast<float>(keys), -1.F, 1.F);
}

bool Controls::pressed(std::string_view button) {
    const Switch& found = named(buttons, button);
    return (found.down && justChanged(found)) || any(found.keys, &Input::keyPressed);
}

bool Controls::held(std::string_view button) {
    const Switch& found = named(buttons, button);
    return found.down || any(found.keys, &Input::keyHeld);
}

bool Controls::released(std::string_view button) {
    const Switch& found = named(buttons, button);
    return (!found.down && justChanged(found)) || any(found.keys, &Input::keyReleased);
}

void Controls::setAxis(std::string_view name, float value) {
    named(axes, name).tilt = value;
}

void Controls::setButton(std::string_view name, bool down) {
    Switch& found = named(buttons, name);
    // Only a real change is stamped with the frame, so setting a button down again while it is
    // down makes no second press.
    if (std::exchange(found.down, down) != down) found.changedInFrame = app.clock().frames();
}

bool Controls::any(const Keys& keys, bool (Input::*test)(std::string_view) const) const {
    return std::ranges::any_of(keys, [&](const std::string& key) { return (input.*test)(key); });
}

bool Controls::justChanged(const Switch& button) const {
    return button.changedInFrame == app.clock().frames();
}

}  // namespace korvane
