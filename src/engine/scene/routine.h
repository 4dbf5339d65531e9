#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace korvane {

/// `co_await seconds(2)`: game time, and never less than until the next frame.
struct Wait {
    double seconds = 0;
};
inline constexpr Wait nextFrame;
constexpr Wait seconds(double count) {
    return {count};
}

/// A resumable function of a component, run by `Component::start`. It waits for `nextFrame`, for `seconds(n)`, or for
/// anything with a `done()`, such as a request or another routine's handle.
///
/// Take parameters by value. g++ 12 miscompiles a `co_await` inside a condition, or whose operand holds a `?:`, a
/// lambda or an aggregate with a string: name the operand first.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        double delay = 0;
        std::function<bool()> condition;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        std::suspend_always await_transform(Wait wait) {
            delay = wait.seconds;
            return {};
        }
        template <class Pending>
        std::suspend_always await_transform(const Pending& pending) {
            condition = [&pending] { return pending.done(); };
            return {};
        }
    };

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    ~Routine() {
        if (handle) handle.destroy();
    }

private:
    friend class Scheduler;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle handle) : handle(handle) {}

    Handle handle;
};

struct RunningRoutine;

/// A started routine, for stopping it or waiting for its end. Dropping the handle does not stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : routine(std::move(routine)) {}

    bool done() const;
    void stop();

private:
    std::weak_ptr<RunningRoutine> routine;
};

}  // namespace korvane
