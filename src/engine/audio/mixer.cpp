#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/audio/sound.h"

namespace korvane {
namespace {

constexpr float fullScale = std::numeric_limits<std::int16_t>::max();
/// By which every voice is lifted: with it a busy battle measures about -15 LUFS, as loud as games on a phone.
constexpr float masterGain = 1.7F;
/// Of full scale: the limiter keeps every sample under this.
constexpr float ceiling = 0.89F;
/// Samples by which the stream runs late, so that the gain can come down before a peak arrives.
constexpr std::size_t lookahead = 64;
/// Seconds in which the gain comes back a part 1 - 1/e of the way after a peak.
constexpr float releaseSeconds = 0.12F;
constexpr int fadeSamples = static_cast<int>(Mixer::fadeSeconds * Sound::sampleRate);

}  // namespace

Mixer::Limiter::Limiter() : delayed(lookahead), needed(lookahead + 1, 1.F), gains(lookahead, 1.F) {
    gainSum = static_cast<double>(lookahead);
}

float Mixer::Limiter::pass(float level) {
    static const float recovery = 1 - std::exp(-1 / (releaseSeconds * Sound::sampleRate));
    // Each gain in the average is no more than what every sample still held back needs, so neither is the average.
    needed[next % needed.size()] = std::abs(level) > ceiling ? ceiling / std::abs(level) : 1;
    released = std::min(std::ranges::min(needed), released + (1 - released) * recovery);

    const std::size_t slot = next % lookahead;
    gainSum += released - gains[slot];
    gains[slot] = released;
    const float out = delayed[slot] * static_cast<float>(gainSum / lookahead);
    delayed[slot] = level;
    ++next;
    return std::clamp(out, -ceiling, ceiling);
}

Mixer::Mixer() {
    voices.reserve(mostVoices);
}

void Mixer::play(int voice, Samples samples, float volume, bool loop) {
    const std::scoped_lock locked(lock);
    if (voices.size() >= mostVoices || !samples || samples->empty()) return;
    voices.push_back({voice, std::move(samples), 0, std::clamp(volume, 0.F, 1.F), loop, -1});
}

void Mixer::stop(int voice) {
    const std::scoped_lock locked(lock);
    for (Voice& playing : voices) {
        if (playing.id == voice && playing.fadeLeft < 0) playing.fadeLeft = fadeSamples;
    }
}

void Mixer::clear() {
    const std::scoped_lock locked(lock);
    voices.clear();
}

void Mixer::mix(std::span<std::int16_t> out) {
    const std::scoped_lock locked(lock);
    sum.assign(out.size(), 0.F);
    for (Voice& voice : voices) {
        const std::vector<std::int16_t>& samples = *voice.samples;
        const float gain = voice.volume * masterGain / fullScale;
        for (float& level : sum) {
            if (voice.at == samples.size()) {
                if (!voice.loop) break;
                voice.at = 0;
            }
            float fade = 1;
            if (voice.fadeLeft >= 0) {
                if (voice.fadeLeft == 0) break;
                // Half a cosine: it leaves and reaches silence with no bend.
                fade = 0.5F - 0.5F * std::cos(std::numbers::pi_v<float> * static_cast<float>(--voice.fadeLeft) /
                                              static_cast<float>(fadeSamples));
            }
            level += gain * fade * static_cast<float>(samples[voice.at++]);
        }
    }
    std::erase_if(voices, [](const Voice& voice) {
        return voice.fadeLeft == 0 || (!voice.loop && voice.at == voice.samples->size());
    });
    std::ranges::transform(sum, out.begin(), [this](float level) {
        return static_cast<std::int16_t>(std::lround(limiter.pass(level) * fullScale));
    });
}

}  // namespace korvane
