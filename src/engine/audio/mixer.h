#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace korvane {

/// Adds up the voices that sound into one stream, for the speaker or a file. `mix` may run on a thread of its own.
///
/// Looping voices are the music, heard as they are. The others are effects, which a slow leveller keeps to one
/// loudness however many sound at once, so that a crowded battle is no louder than a quiet one. A limiter keeps the
/// rare peak that the levels let through under `ceiling`.
class Mixer {
public:
    using Samples = std::shared_ptr<const std::vector<std::int16_t>>;

    static constexpr int mostVoices = 32;
    /// Seconds over which a stopped voice dies away, so that it ends without a click.
    static constexpr float fadeSeconds = 0.02F;
    /// Of full scale: no sample leaves the mixer above this, and so, between the samples, hardly anything above -1 dB.
    static constexpr float ceiling = 0.8F;

    /// How hard the limiter has worked, over everything mixed so far.
    struct Cuts {
        std::uint64_t samples = 0;
        std::uint64_t overOneDecibel = 0;  ///< Samples turned down by more than 1 dB.
        float deepest = 0;                 ///< The deepest cut, in dB.
    };

    Mixer();

    /// Plays `samples` under the number `voice`, or drops them when too many are playing. At a `speed` other than 1
    /// they sound higher or lower, and shorter or longer.
    void play(int voice, Samples samples, float volume, bool loop, float speed = 1);
    void stop(int voice);
    /// Lets every voice die away, as `stop` does.
    void stopAll();
    /// Drops every voice at once, for when nobody hears the stream.
    void clear();
    /// The next stretch of the stream; silence where nothing plays.
    void mix(std::span<std::int16_t> out);
    /// Whether a voice still sounds, dying away or not.
    bool sounding();
    Cuts cuts();

private:
    struct Voice {
        int id;
        Samples samples;
        double at;  ///< Where it is in its samples; between two of them at a speed other than 1.
        float volume;
        float speed;
        bool loop;
        int fadeLeft;  ///< Samples until silence once stopped, and -1 until then.
    };

    /// Keeps the peaks of a loud moment under the ceiling, by turning the whole mix down for a while; a note that is
    /// merely loud passes unchanged.
    class Limiter {
    public:
        Limiter();
        float pass(float level);

        Cuts cuts;
        double lowest = 1;  ///< The least gain so far, which gives the deepest cut.

    private:
        static constexpr std::size_t recent = 16;  ///< Samples that make each point between two of them.

        /// The level of the wave at `level` and between the samples just before it.
        float highestAround(float level);

        std::array<float, recent> heard{};  ///< The samples that came in last, oldest first from `next`.
        std::vector<float> delayed;         ///< The last few samples, held back until the gain has come down for them.
        std::vector<float> needed;          ///< The gain that each of the last few samples needs, and one more.
        std::vector<float> gains;           ///< Their least needed gain, recovering slowly; averaged, it is the gain.
        double gainSum = 0;
        std::size_t next = 0;
        float released = 1;
    };

    /// Turns the effects down, over seconds, while together they are louder than one busy moment should be.
    class Leveller {
    public:
        float pass(float level);

    private:
        float power = 0;  ///< The effects' mean square over the last few seconds.
        float gain = 1;
    };

    /// Adds what `voice` plays next to `into`.
    static void addVoice(Voice& voice, std::span<float> into);

    std::mutex lock;
    std::vector<Voice> voices;
    std::vector<float> music;
    std::vector<float> effects;
    Leveller leveller;
    Limiter limiter;
};

}  // namespace korvane
