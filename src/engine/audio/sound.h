#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace korvane {

class ContentStore;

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
    float attack = 0.004F;  ///< Seconds.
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
};

}  // namespace korvane
