#pragma once

#include <bitset>
#include <exception>
#include <string_view>

#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace korvane {

template <class T>
class Description;

/// The three calls that come again and again.
enum class Phase { Step, Frame, LateFrame };

/// One behaviour of an object. Content constructs it and sets its fields; the work begins in `onCreate`, which a
/// template's own copy never gets.
class Component {
public:
    /// A derived class hides this with its own list of fields and methods.
    static void describe(Description<Component>&) {}

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& object() const { return *owner; }
    Application& app() const { return *application; }
    Scene& scene() const { return application->scene(); }
    Clock& clock() const { return application->clock(); }
    Random& rng() const { return application->rng(); }
    const Log& log() const { return application->log(); }
    template <class T>
    T& service() const {
        return application->service<T>();
    }
    /// Another component of the same object.
    template <class T>
    Ref<T> get() const {
        return owner->get<T>();
    }

    const TypeInfo& type() const { return *info; }
    std::uint64_t id() const { return serial; }
    Lifetime lifetime() const { return life; }

    /// A component that is switched off gets no steps or frames; its timers and routines go on.
    bool enabled() const { return switchedOn; }
    void setEnabled(bool enabled);
    /// Enabled, on a shown object: true from `onEnable` to `onDisable`.
    bool running() const { return isRunning; }
    /// Switches it off now, and takes it from its object at the end of the frame.
    void removeComponent();

    /// Runs `routine` up to its first wait. It ends when the object is hidden or removed; on a hidden one it never
    /// runs.
    RoutineHandle start(Routine routine);
    void stopRoutines() { ++routineEpoch; }

    /// Timers call a described method without parameters, and end with the component.
    void after(std::string_view method, double delay);
    void every(std::string_view method, double firstDelay, double period);
    /// All of its timers when no method is named.
    void cancelTimers(std::string_view method = {});

    /// Wraps a callback so that it is dropped once this component is gone.
    template <class Callback>
    auto whileAlive(Callback callback) {
        return [self = Ref<Component>(*this), callback = std::move(callback)](auto&&... arguments) {
            if (self) self->guarded([&] { callback(std::forward<decltype(arguments)>(arguments)...); });
        };
    }

    /// Runs some of this component's code. An exception is logged under its name and goes no further.
    template <class Task>
    void guarded(Task&& task) {
        try {
            task();
        } catch (const std::exception& failure) {
            report(failure);
        }
    }
    void call(const Method& method, Arguments arguments);

private:
    friend class Application;
    friend class Object;
    friend class Scene;
    friend class Scheduler;
    friend struct RunningRoutine;

    /// When its object is first shown, enabled or not. The whole tree exists and its references are set.
    virtual void onCreate() {}
    /// After the `onCreate` of all that was shown with it, and again whenever it resumes running.
    virtual void onEnable() {}
    virtual void onSceneLoaded(int /*buildIndex*/) {}
    /// Once, before its first step or frame.
    virtual void onStart() {}
    // A component that leaves one of these three alone takes itself off that phase's list at the first call.
    virtual void onStep() { ignore(Phase::Step); }
    virtual void onFrame() { ignore(Phase::Frame); }
    virtual void onLateFrame() { ignore(Phase::LateFrame); }
    virtual void onDisable() {}
    /// Last of all, if it was ever created. References into the tree that goes with it still hold.
    virtual void onRemove() {}
    virtual void onPause(bool /*paused*/) {}
    virtual void onFocus(bool /*focused*/) {}
    virtual void onQuit() {}

    void ignore(Phase phase) { ignoredPhases.set(static_cast<std::size_t>(phase)); }
    void createOnce();
    void updateRunning();
    void finish();
    void report(const std::exception& failure) const;

    Object* owner = nullptr;
    Application* application = nullptr;
    const TypeInfo* info = nullptr;
    Lifetime life;
    std::uint64_t serial = 0;
    unsigned routineEpoch = 0;  ///< Routines started under another value have been stopped.
    std::bitset<3> ignoredPhases;
    bool switchedOn = true;
    bool isRunning = false;
    bool wasCreated = false;
    bool wasStarted = false;
};

}  // namespace korvane
