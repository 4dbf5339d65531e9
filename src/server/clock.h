#pragma once

#include <atomic>
#include <chrono>

namespace korvane::server {

using Moment = std::chrono::sys_time<std::chrono::milliseconds>;

/// The time that chest and shop timers run on. Any thread may read and move it.
class Clock {
public:
    /// A clock that stands still moves by `advance` alone.
    explicit Clock(bool standsStill) : standsStill(standsStill) {}

    Moment now() const {
        const Time base = standsStill ? started : std::chrono::system_clock::now();
        const std::chrono::duration<double> ahead(aheadSeconds.load());
        return std::chrono::floor<std::chrono::milliseconds>(base) +
               std::chrono::round<std::chrono::milliseconds>(ahead);
    }

    void advance(double seconds) { aheadSeconds += seconds; }

private:
    using Time = std::chrono::system_clock::time_point;

    const bool standsStill;
    const Time started = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    std::atomic<double> aheadSeconds = 0;
};

/// Rounded up, so that a countdown of that length never ends early; 0 once `moment` has come.
inline int secondsUntil(Moment moment, Moment now) {
    return moment > now ? static_cast<int>(std::chrono::ceil<std::chrono::seconds>(moment - now).count()) : 0;
}

}  // namespace korvane::server
