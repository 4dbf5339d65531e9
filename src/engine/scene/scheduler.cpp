/*
 * Keeps timers and routines in two lists, and on each `run` fires the due timers, then resumes the
 * routines whose wait is over, then drops what has ended. An entry is ended by emptying its owner,
 * and erased only in a later pass, so stopping one never shifts a list that is being walked.
 */
#include "engine/scene/scheduler.h"

#include <stdexcept>

#include "engine/scene/clock.h"
#include "engine/scene/component.h"
#include "engine/scene/type_info.h"

namespace korvane {

struct RunningRoutine {
    Routine routine;
    Ref<Component> owner;  ///< Empty once the routine has ended.
    unsigned epoch;
    double wakeTime = 0;
    std::uint64_t lastFrame = 0;

    // Raising the owner's `routineEpoch` ends all routines it had started until then, without
    // searching for them.
    bool ended() const { return !owner || owner->routineEpoch != epoch; }
};

bool RoutineHandle::done() const {
    const auto running = routine.lock();
    return !running || running->ended();
}

void RoutineHandle::stop() {
    if (const auto running = routine.lock()) running->owner = nullptr;
}

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
    const auto running =
        std::make_shared<RunningRoutine>(RunningRoutine{std::move(routine), owner, owner.routineEpoch});
    routines.push_back(running);
    // Runs the routine at once, up to its first wait, before the caller gets the handle.
    resume(*running);
    return RoutineHandle(running);
}

void Scheduler::startTimer(Component& owner, std::string_view method, double delay, double period) {
    const Method* found = owner.type().findMethod(method, {});
    if (!found) throw std::logic_error(fmt::format("no method '{}' is described for a timer to call", method));
    timers.push_back({owner, found, clock.now() + delay, period});
}

void Scheduler::cancelTimers(const Component& owner, std::string_view method) {
    for (Timer& timer : timers) {
        if (timer.owner.pointer() == &owner && (method.empty() || timer.method->name == method)) timer.owner = nullptr;
    }
}

void Scheduler::run() {
    runTimers();
    // The count is fixed beforehand: routines started during the walk have already had their first
    // run. `lastFrame` likewise holds back one that was resumed earlier in this frame.
    for (std::size_t i = 0, count = routines.size(); i < count; ++i) {
        RunningRoutine& running = *routines[i];
        if (running.ended() || running.lastFrame == clock.frames() || !clock.reached(running.wakeTime)) continue;
        const auto& condition = running.routine.handle.promise().condition;
        if (!condition || condition()) resume(running);
    }
    sweep();
}

void Scheduler::sweep() {
    std::erase_if(routines, [](const auto& running) { return running->ended(); });
}

void Scheduler::runTimers() {
    // By index, since a timer's method may start more timers. Those wait for the next frame.
    for (std::size_t i = 0, count = timers.size(); i < count; ++i) {
        // Catches up on missed periods. A timer due at 1.0 with period 0.5 fires three times when
        // the clock stands at 2.1, and is then due at 2.5.
        while (timers[i].owner && clock.reached(timers[i].due)) {
            // Copied, and the entry updated before the call, because the method may start timers
            // and so move the vector's storage, or cancel this one.
            const Timer timer = timers[i];
            timers[i].due += timer.period;
            if (timer.period <= 0) timers[i].owner = nullptr;
            timer.owner->call(*timer.method, {});
        }
    }
    std::erase_if(timers, [](const Timer& timer) { return !timer.owner; });
}

void Scheduler::resume(RunningRoutine& running) {
    // Taken before resuming, since the routine may stop itself and empty `running.owner`, while a
    // failure still has to be reported through the component.
    Component& owner = *running.owner;
    auto& promise = running.routine.handle.promise();
    // A wait sets only its own kind, so a leftover delay or condition would hold up the next one.
    promise.delay = 0;
    promise.condition = nullptr;
    running.routine.handle.resume();

    running.wakeTime = clock.now() + promise.delay;
    running.lastFrame = clock.frames();
    if (running.routine.handle.done()) running.owner = nullptr;
    if (promise.failure) owner.guarded([&] { std::rethrow_exception(promise.failure); });
}

}  // namespace korvane
