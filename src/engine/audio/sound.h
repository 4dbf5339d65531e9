#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace korvane {

class ContentStore;

/// `level` as it is up to `knee`, and above it bent smoothly toward `peak`, which it never passes: the rare loud
/// moment is rounded off, as tape does, where a limiter would turn everything down with it.
inline float roundOff(float level, float peak, float knee) {
    const float above = std::abs(level) - knee;
    if (above <= 0) return level;
    return std::copysign(knee + (peak - knee) * std::tanh(above / (peak - knee)), level);
}

/// One note or noise of a sound. Pairs run from the start of the note to its end.
struct Tone {
    enum class Wave { Sine, Triangle, Square, Saw, Noise, Bell };

    Wave wave = Wave::Sine;
    float start = 0;      ///< Seconds into the sound.
    float length = 0.2F;  ///< Seconds.
    Vec2 pitch{440};      ///< Hertz.
    Vec2 lowPass{0};      ///< Hertz; 0 for no filter.
    Vec2 vibrato{0};      ///< Hertz, and depth as a part of the pitch.
    float volume = 0.5F;
    float attack = 0.004F;  ///< Seconds; never less than 2 ms.
    float fade = 2;         ///< The power of the curve on which it dies away; 0 holds to the end.
};

/// A sound effect or piece of music, from its recipe under sounds/ (docs/art.md).
struct Sound {
    static constexpr std::string_view kind = "sound";
    static constexpr int sampleRate = 32000;
    static bool exists(ContentStore& content, std::string_view name);
    static std::shared_ptr<const Sound> load(ContentStore& content, const std::string& name);

    /// Mono.
    std::vector<std::int16_t> synthesize() const;

    std::vector<Tone> tones;
    float duration = 0;
    /// The part by which each play may sound higher or lower than the recipe, so that a sound heard often is never
    /// the same twice in a row; 0 for music and tunes, which keep their key.
    float vary = 0;
    /// Of full scale, the loudest that its samples reach, from half of it on rounded off: whatever else plays, a
    /// sound leaves the mix room for the music, and the music for it.
    float peak = 0.55F;
};

}  // namespace korvane
