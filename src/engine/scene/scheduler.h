#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace korvane {

class Clock;
class Component;
struct Method;

/// Runs the timers and routines of all components, each kind in the order they were started.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock(clock) {}

    RoutineHandle start(Component& owner, Routine routine);
    /// A `period` of 0 makes a one-shot timer.
    void startTimer(Component& owner, std::string_view method, double delay, double period);
    /// All of the owner's timers when `method` is empty.
    void cancelTimers(const Component& owner, std::string_view method);

    void run();
    /// Frees ended routines. Called before components are freed, since a routine's locals may point into its owner.
    void sweep();

private:
    struct Timer {
        Ref<Component> owner;  ///< Empty once the timer has ended.
        const Method* method;
        double due;
        double period;
    };

    void runTimers();
    void resume(RunningRoutine& running);

    const Clock& clock;
    std::vector<Timer> timers;
    std::vector<std::shared_ptr<RunningRoutine>> routines;
};

}  // namespace korvane
