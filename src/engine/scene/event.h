#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace korvane {

/// Something that happens to a component, such as a click, and the calls that follow. Content wires calls to it
/// (docs/content.md), and code may add listeners, which run after those.
class Event {
public:
    void operator()() const;

    /// The listener is dropped when `owner` is removed.
    void listen(Component& owner, std::function<void()> listener);
    /// Leaves the calls that content wired.
    void clearListeners() { listeners.clear(); }
    bool empty() const { return wired.empty() && listeners.empty(); }

    friend void decode(const Data& data, Loader& loader, Event& event);

private:
    std::vector<std::function<void()>> wired;
    std::vector<std::function<void()>> listeners;
};

}  // namespace korvane
