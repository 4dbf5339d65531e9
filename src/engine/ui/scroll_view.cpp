/*
 * Scrolls by changing the content's local position along one direction. That position is the main
 * state, read afresh through `place`, which is why other code may move the content too. Drags, the
 * wheel and `setPosition` move it at once, while `speed` and `goal` are worked off in
 * `onLateFrame`, which also pulls the content back within its `travel`.
 */
#include "engine/ui/scroll_view.h"

#include "engine/scene/description.h"
#include "engine/ui/interface.h"

namespace korvane {
namespace {

// Layout units for a notch of the wheel.
constexpr float wheelStep = 160;
// A glide slower than this, in layout units a second, ends.
constexpr float slowest = 8;
/// How much of the pointer's way the content follows beyond its ends.
constexpr float giveAtEnds = 0.35F;
// Rates, per second.
constexpr float springBack = 14;
constexpr float brakeAtEnds = 40;
// At 60 frames a second a drag's speed moves a third of the way to the newest step in a frame.
constexpr float speedSmoothing = 20;

}  // namespace

void ScrollView::describe(Description<ScrollView>& type) {
    type.field("content", &ScrollView::content).required();
    type.field("horizontal", &ScrollView::horizontal);
    type.field("glide", &ScrollView::glide);
    type.field("onGrab", &ScrollView::onGrab);
    type.field("onLetGo", &ScrollView::onLetGo);
    type.state("position", &ScrollView::position);
    type.method("setPosition", &ScrollView::setPosition);
    type.method("bringIntoSight", &ScrollView::bringIntoSight);
}

void ScrollView::stop() {
    speed = 0;
    goal.reset();
}

// The highest place shows the bottom or left end, so it counts as 0: between -300 and 300, a place
// of 150 gives 0.25. Content that cannot scroll gives 0.
float ScrollView::position() const {
    const auto [low, high] = travel();
    return high > low ? (high - place()) / (high - low) : 0;
}

void ScrollView::setPosition(float share) {
    // `travel` depends on the sizes of the boxes, so these must be up to date first.
    service<Interface>().layOut();
    stop();
    moveTo(blend(travel().high, travel().low, share));
}

void ScrollView::bringIntoSight(Ref<Object> part) {
    const Area window = service<Interface>().screenArea(object());
    const Area wanted = service<Interface>().screenArea(*part);
    // The first term is the way up or right for a part that sticks out below or left, the second
    // the way back for one beyond the other edge. A part from -250 to -150 in a window from -200
    // to 200 gives 50; one fully in sight gives 0.
    const Vec2 way = glm::max(window.min - wanted.min, 0.F) + glm::min(window.max - wanted.max, 0.F);
    stop();
    // Screen points become local units by the scale. `onLateFrame` does the moving.
    goal = withinTravel(place() + way[direction()] / object().scale()[direction()]);
}

float ScrollView::withinTravel(float place) const {
    const auto [low, high] = travel();
    return std::clamp(place, low, high);
}

void ScrollView::turnWheel(float notches) {
    stop();
    moveTo(withinTravel(place() - notches * wheelStep));
}

void ScrollView::onLateFrame() {
    if (grabbed) return;
    const float seconds = clock().realDelta();
    if (speed != 0) {
        moveTo(place() + speed * seconds);
        // Powers of the elapsed time make the glide independent of the frame rate: at 0.135, half
        // a second leaves about 0.37 of the speed.
        speed *= overshoot() == 0 ? std::pow(glide, seconds) : std::exp(-brakeAtEnds * seconds);
        if (std::abs(speed) < slowest) stop();
    }
    // Without a goal, content within its travel rests where it is. The goal is clamped again here,
    // since the content may have changed size meanwhile.
    const float rest = withinTravel(goal.value_or(place()));
    const bool arrives = std::abs(rest - place()) < 1;
    // The distance left shrinks exponentially, to about 0.79 of itself in a sixtieth of a second,
    // and the last unit is jumped.
    moveTo(arrives ? rest : blend(rest, place(), std::exp(-springBack * seconds)));
    if (arrives) goal.reset();
}

void ScrollView::onDisable() {
    // A grab left set would keep `onLateFrame` from moving the content.
    grabbed = false;
    stop();
}

bool ScrollView::takesDrag(const Drag& drag) const {
    const Vec2 way = glm::abs(drag.point - drag.start);
    // A drag mostly across the direction is left to the ancestors. An exactly diagonal one counts
    // as vertical.
    return (way.x > way.y) == horizontal;
}

void ScrollView::onDragBegin(const Drag&) {
    grabbed = true;
    onGrab();
}

void ScrollView::onDrag(const Drag& drag) {
    // With a scale of 2, a step of 30 points moves the content 15 units, or 5.25 once it is past
    // an end.
    const float step = drag.step[direction()] / object().scale()[direction()] * (overshoot() == 0 ? 1 : giveAtEnds);
    const float seconds = clock().realDelta();
    moveTo(place() + step);
    // Runs in frames without movement too, so holding still before letting go lets the speed fade.
    // A frame of no length would divide by zero.
    if (seconds > 0) speed = blend(speed, step / seconds, speedSmoothing * seconds);
}

void ScrollView::onDragEnd(const Drag&) {
    grabbed = false;
    onLetGo();
}

// `low` lines up the top or right edges, `high` the bottom or left ones. A window from -200 to 200
// over content from -500 to 500 gives -300 to 300. `low` never exceeds `high`, which
// `withinTravel` needs for its clamp.
ScrollView::Travel ScrollView::travel() const {
    const Area window = areaOf(object());
    const float atMax = window.max[direction()] - content->area().max[direction()];
    const float atMin = window.min[direction()] - content->area().min[direction()];
    if (atMax <= atMin) return {atMax, atMin};
    // Content that is too small to scroll rests at the left or the top.
    return horizontal ? Travel{atMin, atMin} : Travel{atMax, atMax};
}

// Does not clamp, so that drags and glides can pass the ends.
void ScrollView::moveTo(float place) {
    Vec3 position = content->object().localPosition();
    position[direction()] = place;
    content->object().setLocalPosition(position);
}

float ScrollView::overshoot() const {
    return place() - withinTravel(place());
}

}  // namespace korvane
