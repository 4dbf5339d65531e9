#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/listeners.h"

namespace korvane {

class Input;
class Interface;

/// Turns the pointer's way from press to release into presses, taps, drags and drops.
class Gesture {
public:
    Gesture(Application& app, Interface& interface);

    void follow();

private:
    void press();
    void move();
    void beginDrag();
    void release();
    void turnWheel(float notches);

    Application& app;
    Interface& interface;
    Input& input;
    Ref<Object> touched;  ///< Under the press, until the pointer has moved far enough to drag.
    Ref<Object> pressed;
    Ref<Object> dragged;
    Drag drag{};
};

/// The components of `object` that are a `T` and are running.
template <class T>
std::vector<Ref<T>> running(const Object& object) {
    auto found = object.getAll<T>();
    std::erase_if(found, [](const Ref<T>& each) { return !dynamic_cast<Component&>(*each).running(); });
    return found;
}

template <class Listener>
bool has(const Object& object) {
    return !running<Listener>(object).empty();
}

template <class Listener>
Ref<Object> nearestWith(Ref<Object> object) {
    while (object && !has<Listener>(*object)) object = object->parent();
    return object;
}

template <class Listener, class... Parameters, class... Args>
void tell(Ref<Object> object, void (Listener::*hear)(Parameters...), Args&&... arguments) {
    if (!object) return;
    for (const auto& listener : running<Listener>(*object)) {
        dynamic_cast<Component&>(*listener).guarded([&] { ((*listener).*hear)(arguments...); });
    }
}

bool takesPresses(const Object& object);

}  // namespace korvane
