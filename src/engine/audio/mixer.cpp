#include "engine/audio/mixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/audio/sound.h"

namespace korvane {
namespace {

constexpr float fullScale = std::numeric_limits<std::int16_t>::max();
/// Samples by which the stream runs late, so that the gain can come down before a peak arrives.
constexpr std::size_t lookahead = 64;
/// Seconds in which the limiter's gain comes back a part 1 - 1/e of the way after a peak.
constexpr float releaseSeconds = 0.12F;
/// The effects' mean square at which the leveller begins to turn them down: a busy battle, whose every blow is
/// still heard over the music.
constexpr float busiestPower = 0.0085F;
/// Seconds over which the leveller hears the effects, and over which it moves: a single blast hardly sways it.
constexpr float levelSeconds = 2.5F;
constexpr float steerSeconds = 0.8F;
/// Of full scale: where several effects strike at once, their sum is rounded off from `effectsKnee`, over the
/// peak of any one of them, toward `effectsPeak`. With the music's own peak that stays within 3 dB of the ceiling.
constexpr float effectsKnee = 0.5F;
constexpr float effectsPeak = 0.6F;
constexpr int fadeSamples = static_cast<int>(Mixer::fadeSeconds * Sound::sampleRate);

/// The part of the way toward a new value that one sample moves, for a time constant in seconds.
float perSample(float seconds) {
    return 1 - std::exp(-1 / (seconds * Sound::sampleRate));
}

}  // namespace

Mixer::Limiter::Limiter() : delayed(lookahead), needed(lookahead + 1, 1.F), gains(lookahead, 1.F) {
    gainSum = static_cast<double>(lookahead);
}

float Mixer::Limiter::highestAround(float level) {
    // The wave between the samples, where a phone's mixer, resampling the stream, finds it: windowed sinc taps for
    // points a quarter, a half and three quarters of the way between the middle two of the last few samples.
    static const auto taps = [] {
        std::array<std::array<float, recent>, 3> made{};
        for (std::size_t point = 0; point < made.size(); ++point) {
            for (std::size_t k = 0; k < recent; ++k) {
                const double x =
                    static_cast<double>(recent / 2) - 1 - static_cast<double>(k) + static_cast<double>(point + 1) / 4;
                const double sinc = std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
                made[point][k] =
                    static_cast<float>(sinc * (0.5 + 0.5 * std::cos(std::numbers::pi * x / (recent / 2 + 4))));
            }
        }
        return made;
    }();
    heard[next % recent] = level;
    float highest = std::abs(level);
    for (const auto& point : taps) {
        float between = 0;
        for (std::size_t k = 0; k < recent; ++k) between += point[k] * heard[(next + 1 + k) % recent];
        highest = std::max(highest, std::abs(between));
    }
    return highest;
}

float Mixer::Limiter::pass(float level) {
    static const float recovery = perSample(releaseSeconds);
    static const double oneDecibel = std::pow(10, -1 / 20.0);
    // Each gain in the average is no more than what every sample still held back needs, so neither is the average.
    const float highest = highestAround(level);
    needed[next % needed.size()] = highest > ceiling ? ceiling / highest : 1;
    released = std::min(std::ranges::min(needed), released + (1 - released) * recovery);

    const std::size_t slot = next % lookahead;
    gainSum += released - gains[slot];
    gains[slot] = released;
    const double gain = std::min(1.0, gainSum / lookahead);
    const float out = delayed[slot] * static_cast<float>(gain);
    delayed[slot] = level;
    ++next;

    ++cuts.samples;
    cuts.overOneDecibel += static_cast<std::uint64_t>(gain < oneDecibel);
    lowest = std::min(lowest, gain);
    return std::clamp(out, -ceiling, ceiling);
}

float Mixer::Leveller::pass(float level) {
    static const float hearing = perSample(levelSeconds);
    static const float steering = perSample(steerSeconds);
    power += (level * level - power) * hearing;
    const float wanted = power > busiestPower ? std::sqrt(busiestPower / power) : 1;
    gain += (wanted - gain) * steering;
    return level * gain;
}

Mixer::Mixer() {
    voices.reserve(mostVoices);
}

void Mixer::play(int voice, Samples samples, float volume, bool loop, float speed) {
    const std::scoped_lock locked(lock);
    if (voices.size() >= mostVoices || !samples || samples->empty() || speed <= 0) return;
    voices.push_back({voice, std::move(samples), 0, std::clamp(volume, 0.F, 1.F), speed, loop, -1});
}

void Mixer::stop(int voice) {
    const std::scoped_lock locked(lock);
    for (Voice& playing : voices) {
        if (playing.id == voice && playing.fadeLeft < 0) playing.fadeLeft = fadeSamples;
    }
}

void Mixer::stopAll() {
    const std::scoped_lock locked(lock);
    for (Voice& playing : voices) {
        if (playing.fadeLeft < 0) playing.fadeLeft = fadeSamples;
    }
}

void Mixer::clear() {
    const std::scoped_lock locked(lock);
    voices.clear();
}

bool Mixer::sounding() {
    const std::scoped_lock locked(lock);
    return !voices.empty();
}

Mixer::Cuts Mixer::cuts() {
    const std::scoped_lock locked(lock);
    Cuts cuts = limiter.cuts;
    cuts.deepest = static_cast<float>(-20 * std::log10(limiter.lowest));
    return cuts;
}

void Mixer::addVoice(Voice& voice, std::span<float> into) {
    const std::vector<std::int16_t>& samples = *voice.samples;
    const auto size = static_cast<double>(samples.size());
    const float gain = voice.volume / fullScale;
    for (float& level : into) {
        if (voice.at >= size) {
            if (!voice.loop) return;
            voice.at -= size;
        }
        float fade = 1;
        if (voice.fadeLeft >= 0) {
            if (voice.fadeLeft == 0) return;
            // Half a cosine: it leaves and reaches silence with no bend.
            fade = 0.5F - 0.5F * std::cos(std::numbers::pi_v<float> * static_cast<float>(--voice.fadeLeft) /
                                          static_cast<float>(fadeSamples));
        }
        // Between two samples, at a speed other than 1; after the last comes the first again, or silence.
        const auto first = static_cast<std::size_t>(voice.at);
        const float after = first + 1 < samples.size() ? samples[first + 1] : voice.loop ? samples[0] : 0;
        const float sample = std::lerp(static_cast<float>(samples[first]), after, static_cast<float>(voice.at - first));
        level += gain * fade * sample;
        voice.at += voice.speed;
    }
}

void Mixer::mix(std::span<std::int16_t> out) {
    const std::scoped_lock locked(lock);
    music.assign(out.size(), 0.F);
    effects.assign(out.size(), 0.F);
    for (Voice& voice : voices) addVoice(voice, voice.loop ? music : effects);
    std::erase_if(voices, [](const Voice& voice) {
        return voice.fadeLeft == 0 || (!voice.loop && voice.at >= static_cast<double>(voice.samples->size()));
    });
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float level = limiter.pass(music[i] + roundOff(leveller.pass(effects[i]), effectsPeak, effectsKnee));
        out[i] = static_cast<std::int16_t>(std::lround(level * fullScale));
    }
}

}  // namespace korvane
