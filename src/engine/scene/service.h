#pragma once

namespace korvane {

/// A part of an application that outlives scenes: the physics world, the pointer, the room service.
/// `Application::service<T>()` finds it, or makes it on first use if it can be built from an `Application&` or from
/// nothing.
class Service {
public:
    /// Within each phase of a frame, services run in this order.
    enum class Order { Input, Platform, Navigation, Physics, Animation, Interface, Other };

    Service() = default;
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;
    virtual ~Service() = default;

    virtual Order order() const { return Order::Other; }

    /// Before any component runs, and after the handlers of a scene that has just loaded.
    virtual void beginFrame() {}
    /// After the components' `onStep`.
    virtual void step() {}
    /// After `onFrame`, timers and routines; before `onLateFrame`.
    virtual void afterFrame() {}
    /// After the frame's removals.
    virtual void endFrame() {}
    /// After the components' `onQuit`.
    virtual void quit() {}

    /// Whether an answer from outside is on its way. A virtual clock stands still meanwhile.
    virtual bool busy() const { return false; }
};

}  // namespace korvane
