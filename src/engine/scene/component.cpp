/*
 * Drives a component through its life, from creation through switching on and off to removal.
 * `updateRunning` derives the running state from three conditions, and the flags are changed
 * before the callbacks run, so a callback that comes back here sees the new state.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene.h"

namespace korvane {

void Component::setEnabled(bool enabled) {
    if (std::exchange(switchedOn, enabled) != enabled) updateRunning();
}

void Component::removeComponent() {
    // Gives `onDisable` now if it was running; the scene's list takes care of the rest later.
    setEnabled(false);
    scene().doomedComponents.emplace_back(*this);
}

RoutineHandle Component::start(Routine routine) {
    return owner->shown() ? scene().scheduler().start(*this, std::move(routine)) : RoutineHandle();
}

void Component::after(std::string_view method, double delay) {
    every(method, delay, 0);
}

void Component::every(std::string_view method, double firstDelay, double period) {
    scene().scheduler().startTimer(*this, method, firstDelay, period);
}

void Component::cancelTimers(std::string_view method) {
    scene().scheduler().cancelTimers(*this, method);
}

void Component::call(const Method& method, Arguments arguments) {
    guarded([&] { method.call(*this, arguments); });
}

void Component::createOnce() {
    if (owner->shown() && !std::exchange(wasCreated, true)) guarded([this] { onCreate(); });
}

void Component::updateRunning() {
    const bool run = wasCreated && switchedOn && owner->shown();
    if (std::exchange(isRunning, run) == run) return;
    // Queued until `onStart` has been given; later resumptions only get `onEnable`.
    if (run && !wasStarted) scene().starting.emplace_back(*this);
    guarded([&] { run ? onEnable() : onDisable(); });
}

void Component::finish() {
    // A component that was never created gets no `onRemove`, and a second call does not repeat it.
    if (std::exchange(wasCreated, false)) guarded([this] { onRemove(); });
    stopRoutines();
}

void Component::report(const std::exception& failure) const {
    log().error("{} on '{}': {}", info->name, owner->name(), failure.what());
}

}  // namespace korvane
