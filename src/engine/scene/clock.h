#pragma once

#include <cstdint>

namespace korvane {

/// The game's time, in seconds since its application started. It moves only when a frame is run.
class Clock {
public:
    static constexpr double stepSeconds = 0.02;

    float timeScale = 1;

    double now() const { return stepping ? stepTime() : time; }
    /// The length of this frame, or of the step during one.
    float delta() const { return static_cast<float>(stepping ? stepSeconds : frameSeconds); }
    /// Tolerates the rounding of summed frame lengths, so that a wait of one second takes exactly fifty steps.
    bool reached(double moment) const { return now() + tolerance >= moment; }

    /// These two ignore the time scale, and count stalls in full.
    double realTime() const { return real; }
    float realDelta() const { return static_cast<float>(realFrameSeconds); }

    std::uint64_t frames() const { return frameCount; }
    std::uint64_t steps() const { return stepCount; }
    bool inStep() const { return stepping; }
    /// How far the frame is past the last step, from 0 to 1.
    float stepFraction() const { return static_cast<float>((time - stepTime()) / stepSeconds); }

private:
    friend class Application;

    static constexpr double tolerance = 1e-6;
    /// Game time drops the rest of a longer frame, so that a stall is not followed by an avalanche of steps.
    static constexpr double longestFrame = 0.5;

    void beginFrame(double seconds) {
        realFrameSeconds = seconds;
        real += seconds;
        frameSeconds = (seconds < longestFrame ? seconds : longestFrame) * timeScale;
        time += frameSeconds;
        ++frameCount;
    }
    double stepTime() const { return static_cast<double>(stepCount) * stepSeconds; }
    bool stepDue() const { return time + tolerance >= stepTime() + stepSeconds; }

    double time = 0;
    double frameSeconds = 0;
    double real = 0;
    double realFrameSeconds = 0;
    std::uint64_t frameCount = 0;
    std::uint64_t stepCount = 0;
    bool stepping = false;
};

}  // namespace korvane
