#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/random.h"
#include "engine/audio/sound.h"

namespace korvane {
namespace {

constexpr float fullTurn = 2 * std::numbers::pi_v<float>;
constexpr float sampleSeconds = 1.F / Sound::sampleRate;

/// `phase` and `progress` run from 0 to 1, through one period and through the note. Every wave starts at 0, on its
/// way up, so that a note begins without a step.
float waveAt(Tone::Wave wave, float phase, float progress, Random& noise) {
    switch (wave) {
        case Tone::Wave::Sine: return std::sin(fullTurn * phase);
        case Tone::Wave::Triangle: return 1 - 4 * std::abs(glm::fract(phase + 0.25F) - 0.5F);
        case Tone::Wave::Square: return phase < 0.5F ? 0.6F : -0.6F;
        case Tone::Wave::Saw: return 1.4F * glm::fract(phase + 0.5F) - 0.7F;
        case Tone::Wave::Noise: return noise.between(-1, 1);
        case Tone::Wave::Bell:
            return std::sin(fullTurn * phase + 1.6F * (1 - progress) * std::sin(3 * fullTurn * phase));
    }
    return 0;
}

/// The ear hears pitch on a logarithmic scale, so that is how it glides.
float glide(Vec2 hertz, float progress) {
    return hertz.x == hertz.y ? hertz.x : hertz.x * std::pow(hertz.y / hertz.x, progress);
}

void mixIn(std::vector<float>& mix, const Tone& tone, Random& noise) {
    constexpr float release = 0.01F;    // Seconds: even a held note must not end with a click.
    constexpr float quickest = 0.002F;  // Seconds of attack: any quicker, and a note starts with one.
    constexpr int block = 32;           // Samples that share one pitch and cut-off; the loudness moves in between.
    const int count = static_cast<int>(tone.length * Sound::sampleRate);
    auto at = static_cast<std::size_t>(tone.start * Sound::sampleRate);
    const auto dying = [&](int sample) {
        return std::pow(std::max(0.F, 1 - static_cast<float>(sample) / static_cast<float>(count)), tone.fade);
    };
    float phase = 0;
    Vec2 filtered{0};
    for (int first = 0; first < count; first += block) {
        const float time = static_cast<float>(first) * sampleSeconds;
        const float progress = time / tone.length;
        const float pitch =
            glide(tone.pitch, progress) * (1 + tone.vibrato.y * std::sin(fullTurn * tone.vibrato.x * time));
        const float passed =
            tone.lowPass.x > 0 ? 1 - std::exp(-fullTurn * glide(tone.lowPass, progress) * sampleSeconds) : 1;
        const float dyingFrom = dying(first);
        const float dyingTo = dying(first + block);
        for (int i = 0; i < block && first + i < count; ++i) {
            const float since = static_cast<float>(first + i) * sampleSeconds;
            // Both ends are eased in and out, which keeps even noise from starting or stopping with a crack.
            const float loudness = tone.volume * std::lerp(dyingFrom, dyingTo, static_cast<float>(i) / block) *
                                   glm::smoothstep(0.F, std::max(tone.attack, quickest), since) *
                                   glm::smoothstep(0.F, release, tone.length - sampleSeconds - since);
            filtered.x += (waveAt(tone.wave, phase, progress, noise) - filtered.x) * passed;
            phase = glm::fract(phase + pitch * sampleSeconds);
            filtered.y += (filtered.x - filtered.y) * passed;
            mix[at++ % mix.size()] += filtered.y * loudness;
        }
    }
}

}  // namespace

std::vector<std::int16_t> Sound::synthesize() const {
    std::vector<float> mix(static_cast<std::size_t>(duration * sampleRate) + 1);
    Random noise(tones.size());
    for (const Tone& tone : tones) mixIn(mix, tone, noise);

    std::vector<std::int16_t> samples(mix.size());
    std::ranges::transform(mix, samples.begin(), [this](float level) {
        return static_cast<std::int16_t>(roundOff(level, peak, peak / 2) * std::numeric_limits<std::int16_t>::max());
    });
    return samples;
}

}  // namespace korvane
