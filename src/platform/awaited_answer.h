#pragma once

#include <algorithm>
#include <chrono>

#include "engine/scene/service.h"

namespace korvane {

/// Slows a virtual clock to real time for connections that, unlike a request, need frames to get their answer and
/// cannot know whether one will come. On the real clock it changes nothing.
class AwaitedAnswer final : public Service {
public:
    /// For a line or packet that only others receive.
    void allowForDelivery() { awaitFor(std::chrono::milliseconds(100)); }
    /// Until `arrived`, or until it is plain that nothing will.
    void expect() { awaitFor(std::chrono::seconds(10)); }
    void arrived() { deadline = {}; }

    bool busy() const override { return RealClock::now() < std::min(deadline, frameEnd + frameLength); }

private:
    using RealClock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds frameLength{20};

    void endFrame() override { frameEnd = RealClock::now(); }
    void awaitFor(RealClock::duration limit) { deadline = std::max(deadline, RealClock::now() + limit); }

    RealClock::time_point deadline;
    RealClock::time_point frameEnd;
};

}  // namespace korvane
