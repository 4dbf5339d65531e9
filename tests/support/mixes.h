#pragma once

#include <memory>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/sound.h"

namespace korvane {

/// `seconds` of what the game's mixer makes of `sound` alone, as parts of full scale. Stopped after `stopAfter`
/// seconds, if that is given.
inline std::vector<double> hearAlone(const Sound& sound, float volume, double seconds, bool loop = false,
                                     double stopAfter = -1) {
    Mixer mixer;
    mixer.play(1, std::make_shared<const std::vector<std::int16_t>>(sound.synthesize()), volume, loop);
    std::vector<std::int16_t> mixed(static_cast<std::size_t>(seconds * Sound::sampleRate));
    const auto stopAt = stopAfter < 0 ? mixed.size() : static_cast<std::size_t>(stopAfter * Sound::sampleRate);
    mixer.mix(std::span(mixed).first(std::min(stopAt, mixed.size())));
    mixer.stop(1);
    if (stopAt < mixed.size()) mixer.mix(std::span(mixed).subspan(stopAt));
    std::vector<double> samples;
    for (const std::int16_t sample : mixed) samples.push_back(sample / 32768.0);
    return samples;
}

}  // namespace korvane
