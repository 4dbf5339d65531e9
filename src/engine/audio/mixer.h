#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace korvane {

/// Adds up the voices that sound into one stream, for the speaker or a file. `mix` may run on a thread of its own.
class Mixer {
public:
    using Samples = std::shared_ptr<const std::vector<std::int16_t>>;

    static constexpr int mostVoices = 32;
    /// Seconds over which a stopped voice dies away, so that it ends without a click.
    static constexpr float fadeSeconds = 0.02F;

    Mixer();

    /// Plays `samples` under the number `voice`, or drops them when too many are playing.
    void play(int voice, Samples samples, float volume, bool loop);
    void stop(int voice);
    /// Drops every voice at once, for when nobody hears the stream.
    void clear();
    /// The next stretch of the stream; silence where nothing plays.
    void mix(std::span<std::int16_t> out);

private:
    struct Voice {
        int id;
        Samples samples;
        std::size_t at;
        float volume;
        bool loop;
        int fadeLeft;  ///< Samples until silence once stopped, and -1 until then.
    };

    /// Keeps the peaks of a loud moment under full scale, by turning the whole mix down for a while; a note that
    /// is merely loud passes unchanged.
    class Limiter {
    public:
        Limiter();
        float pass(float level);

    private:
        std::vector<float> delayed;  ///< The last few samples, held back until the gain has come down for them.
        std::vector<float> needed;   ///< The gain that each of the last few samples needs, and one more.
        std::vector<float> gains;    ///< Their least needed gain, recovering slowly; averaged, it is the gain.
        double gainSum = 0;
        std::size_t next = 0;
        float released = 1;
    };

    std::mutex lock;
    std::vector<Voice> voices;
    std::vector<float> sum;
    Limiter limiter;
};

}  // namespace korvane
