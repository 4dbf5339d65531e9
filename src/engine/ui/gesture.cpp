/*
 * Follows one press at a time through three references. `touched` waits for the pointer to wander
 * far enough, `pressed` is the tap target, and `dragged` is whatever took the drag. A press sets
 * the first two, a move may trade `touched` for `dragged`, and the release tells the listeners and
 * clears all three.
 */
#include "engine/ui/gesture.h"

#include "engine/input/input.h"
#include "engine/scene/screen.h"
#include "engine/ui/interface.h"
#include "engine/ui/scroll_view.h"

namespace korvane {
namespace {

/// How far a press may wander and stay a tap, as a share of the screen's shorter side.
constexpr float tapSlack = 0.02F;

}  // namespace

Gesture::Gesture(Application& app, Interface& interface)
    : app(app), interface(interface), input(app.service<Input>()) {}

void Gesture::follow() {
    if (input.pointerPressed()) {
        press();
    } else if (input.pointerHeld() || input.pointerReleased()) {
        // Also runs in the frame of release, so the last stretch of the way still counts as
        // movement.
        move();
        if (input.pointerReleased()) release();
    }
    for (const auto& event : input.events()) {
        if (const auto* wheel = std::get_if<Input::WheelEvent>(&event)) turnWheel(wheel->notches);
    }
}

void Gesture::press() {
    drag = {input.pointer(), input.pointer(), Vec2(0)};
    touched = interface.objectAt(drag.point);
    pressed = interface.tapTargetAt(drag.point);
    // A press anywhere inside a scroll view stops it, and so do the views around that one.
    for (Ref<Object> above = touched; above; above = above->parent()) {
        if (const Ref<ScrollView> view = above->get<ScrollView>()) view->stop();
    }
    interface.select(pressed);
    tell(pressed, &PressListener::onPointerDown, drag.point);
}

void Gesture::move() {
    drag.step = input.pointer() - std::exchange(drag.point, input.pointer());
    const Vec2 screen = app.service<Screen>().size;
    // On a 1080 by 1920 screen the slack is 21.6 points.
    if (touched && glm::distance(drag.start, drag.point) > tapSlack * std::min(screen.x, screen.y)) beginDrag();
    tell(dragged, &DragListener::onDrag, drag);
}

void Gesture::beginDrag() {
    const auto takesIt = [this](const Ref<DragListener>& listener) { return listener->takesDrag(drag); };
    // Emptying `touched` allows one attempt for each press. If nothing up the tree takes the drag,
    // `pressed` stays and the release can still be a tap.
    dragged = std::exchange(touched, nullptr);
    while (dragged && std::ranges::none_of(running<DragListener>(*dragged), takesIt)) dragged = dragged->parent();
    if (!dragged) return;

    // A drag taken by another object ends the press without a tap.
    if (pressed != dragged) tell(std::exchange(pressed, nullptr), &PressListener::onPointerUp);
    tell(dragged, &DragListener::onDragBegin, drag);
}

void Gesture::release() {
    const Ref<Object> under = interface.objectAt(drag.point);
    // Both targets are looked up before any listener runs, since a listener may change the tree.
    const bool tapped = !dragged && interface.tapTargetAt(drag.point) == pressed;
    tell(pressed, &PressListener::onPointerUp);
    if (tapped) tell(pressed, &PressListener::onTap);
    if (dragged) tell(nearestWith<DropListener>(under), &DropListener::onDrop, *dragged);
    tell(dragged, &DragListener::onDragEnd, drag);
    touched = pressed = dragged = nullptr;
}

void Gesture::turnWheel(float notches) {
    for (Ref<Object> above = interface.objectAt(input.pointer()); above; above = above->parent()) {
        const Ref<ScrollView> view = above->get<ScrollView>();
        if (view && view->running() && !view->horizontal) return view->turnWheel(notches);
    }
}

bool takesPresses(const Object& object) {
    return std::ranges::all_of(running<PressListener>(object), [](const auto& each) { return each->takesPresses(); });
}

}  // namespace korvane
