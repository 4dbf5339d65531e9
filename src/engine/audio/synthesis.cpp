#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <span>
#include <thread>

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

std::size_t firstSampleOf(const Tone& tone) {
    return static_cast<std::size_t>(tone.start * Sound::sampleRate);
}

std::size_t sampleCountOf(const Tone& tone) {
    return static_cast<std::size_t>(std::max(0, static_cast<int>(tone.length * Sound::sampleRate)));
}

/// Adds `tone` to `mix`, whose first sample lies `origin` samples into the sound and which holds the whole note.
void mixIn(std::span<float> mix, std::size_t origin, const Tone& tone, Random& noise) {
    constexpr float release = 0.01F;    // Seconds: even a held note must not end with a click.
    constexpr float quickest = 0.002F;  // Seconds of attack: any quicker, and a note starts with one.
    constexpr int block = 32;           // Samples that share one pitch and cut-off; the loudness moves in between.
    const auto count = static_cast<int>(sampleCountOf(tone));
    std::size_t at = firstSampleOf(tone) - origin;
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
            mix[at++] += filtered.y * loudness;
        }
    }
}

}  // namespace

std::vector<std::int16_t> Sound::synthesize() const {
    // A long piece is made in a few stretches of its notes at once, each on a thread of its own, so that the battle's
    // music keeps no frame waiting long. Each note has noise of its own, and the stretches are added up in one order,
    // so the sound is the same whether threads make it or not.
    constexpr std::size_t stretches = 4;
    constexpr std::size_t worthThreads = 8 * sampleRate;  // Samples of notes in all.
    struct Stretch {
        std::size_t origin = 0;
        std::vector<float> mix;
        std::vector<std::size_t> notes;
    };

    std::vector<std::size_t> order(tones.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](std::size_t note) { return firstSampleOf(tones[note]); });
    std::size_t total = 0;
    for (const Tone& tone : tones) total += sampleCountOf(tone);

    std::vector<Stretch> parts(1);
    std::size_t counted = 0;
    for (const std::size_t note : order) {
        if (counted * stretches >= total * parts.size() && !parts.back().notes.empty()) parts.emplace_back();
        parts.back().notes.push_back(note);
        counted += sampleCountOf(tones[note]);
    }
    const auto make = [&](Stretch& part) {
        if (part.notes.empty()) return;
        part.origin = firstSampleOf(tones[part.notes.front()]);
        std::size_t end = part.origin;
        for (const std::size_t note : part.notes) {
            end = std::max(end, firstSampleOf(tones[note]) + sampleCountOf(tones[note]));
        }
        part.mix.resize(end - part.origin);
        for (const std::size_t note : part.notes) {
            Random noise(tones.size() << 32 | note);
            mixIn(part.mix, part.origin, tones[note], noise);
        }
    };
    if (total >= worthThreads) {
        std::vector<std::jthread> workers;
        for (Stretch& part : std::span(parts).subspan(1)) workers.emplace_back(make, std::ref(part));
        make(parts.front());
    } else {
        for (Stretch& part : parts) make(part);
    }

    // What still rings at the end of a loop is heard at its start.
    std::vector<float> mix(static_cast<std::size_t>(duration * sampleRate) + 1);
    for (const Stretch& part : parts) {
        for (std::size_t i = 0; i < part.mix.size(); ++i) mix[(part.origin + i) % mix.size()] += part.mix[i];
    }
    std::vector<std::int16_t> samples(mix.size());
    std::ranges::transform(mix, samples.begin(), [this](float level) {
        return static_cast<std::int16_t>(roundOff(level, peak, peak / 2) * std::numeric_limits<std::int16_t>::max());
    });
    return samples;
}

}  // namespace korvane
