#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/files.h"

namespace korvane {

/// Measures of sound as a listener hears it: loudness in LUFS (integrated over gated 400 ms blocks, after the
/// K-weighting filter) and the energy of octave bands. Samples are parts of full scale, mono.
namespace loudness {

/// A filter of two poles and two zeros, a0 = 1.
struct Biquad {
    double b0, b1, b2, a1, a2;

    std::vector<double> run(std::span<const double> in) const {
        std::vector<double> out(in.size());
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (std::size_t i = 0; i < in.size(); ++i) {
            out[i] = b0 * in[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = std::exchange(x1, in[i]);
            y2 = std::exchange(y1, out[i]);
        }
        return out;
    }
};

/// The two stages of the K-weighting, a shelf that lifts the treble by 4 dB and a high pass at 38 Hz, made for
/// `rate` from the analogue filters whose bilinear transform gives the published coefficients at 48 kHz.
inline Biquad shelf(double rate) {
    constexpr double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10, gainDb / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0,
            (1 - k / q + k * k) / a0};
}
inline Biquad highPass(double rate) {
    constexpr double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1 + k / q + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

inline double lufs(double meanSquare) {
    return -0.691 + 10 * std::log10(meanSquare);
}

/// The mean square of the K-weighted signal in each block of 400 ms, blocks starting every 100 ms.
inline std::vector<double> blockPowers(std::span<const double> samples, double rate) {
    const std::vector<double> weighted = highPass(rate).run(shelf(rate).run(samples));
    const auto length = static_cast<std::size_t>(0.4 * rate);
    const auto hop = length / 4;
    std::vector<double> powers;
    for (std::size_t first = 0; first + length <= weighted.size(); first += hop) {
        const auto block = std::span(weighted).subspan(first, length);
        powers.push_back(std::inner_product(block.begin(), block.end(), block.begin(), 0.0) / length);
    }
    return powers;
}

/// Integrated loudness: blocks under -70 LUFS are left out, and then those 10 LU under the mean of the rest.
inline double integrated(std::span<const double> samples, double rate) {
    const std::vector<double> powers = blockPowers(samples, rate);
    const auto gatedMean = [&](double threshold) {
        double sum = 0;
        int count = 0;
        for (const double power : powers) {
            if (lufs(power) > threshold) sum += power, ++count;
        }
        return count > 0 ? sum / count : 0.0;
    };
    const double relative = lufs(gatedMean(-70)) - 10;
    return lufs(gatedMean(std::max(relative, -70.0)));
}

/// The loudness of the loudest 400 ms, or of the whole sound if it is shorter.
inline double loudest(std::vector<double> samples, double rate) {
    samples.resize(std::max(samples.size(), static_cast<std::size_t>(0.4 * rate)));
    return lufs(std::ranges::max(blockPowers(samples, rate)));
}

/// The energy of the samples at each frequency from 0 to half the rate.
struct Spectrum {
    std::vector<double> energy;
    double hertzApart;  ///< Between two neighbours in `energy`.

    double hertzOf(std::size_t bin) const { return static_cast<double>(bin) * hertzApart; }
    /// In all the frequencies from `low` up to `high`.
    double between(double low, double high) const {
        double sum = 0;
        for (std::size_t bin = 1; bin < energy.size(); ++bin) {
            if (hertzOf(bin) >= low && hertzOf(bin) < high) sum += energy[bin];
        }
        return sum;
    }
};

inline Spectrum spectrum(std::span<const double> samples, double rate) {
    std::size_t size = 1;
    while (size < samples.size()) size *= 2;
    std::vector<std::complex<double>> bins(samples.begin(), samples.end());
    bins.resize(size);
    // In place, radix 2: first the samples in bit-reversed order, then ever longer butterflies.
    for (std::size_t i = 1, j = 0; i < size; ++i) {
        std::size_t bit = size >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(bins[i], bins[j]);
    }
    for (std::size_t length = 2; length <= size; length *= 2) {
        const auto turn = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(length));
        for (std::size_t first = 0; first < size; first += length) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < length / 2; ++k, w *= turn) {
                const auto odd = bins[first + k + length / 2] * w;
                bins[first + k + length / 2] = bins[first + k] - odd;
                bins[first + k] += odd;
            }
        }
    }
    Spectrum result{std::vector<double>(size / 2), rate / static_cast<double>(size)};
    for (std::size_t bin = 0; bin < size / 2; ++bin) result.energy[bin] = std::norm(bins[bin]);
    return result;
}

/// The energy of each octave band, centred at 63 Hz to 8 kHz.
inline std::vector<double> octaveEnergies(const Spectrum& heard) {
    std::vector<double> energy;
    for (int band = 0; band < 8; ++band) {
        const double centre = 1000 * std::exp2(band - 4);
        energy.push_back(heard.between(centre / std::numbers::sqrt2, centre * std::numbers::sqrt2));
    }
    return energy;
}

/// The energy of each octave band, centred at 63 Hz to 8 kHz, in dB of the sound's energy in all of them. A band
/// that holds almost nothing counts as -40 dB, so that no empty band outweighs the rest.
inline std::vector<double> octaveLevels(std::span<const double> samples, double rate) {
    const std::vector<double> energy = octaveEnergies(spectrum(samples, rate));
    const double total = std::accumulate(energy.begin(), energy.end(), 0.0);
    std::vector<double> levels;
    for (const double part : energy) levels.push_back(std::max(-40.0, 10 * std::log10(part / total)));
    return levels;
}

/// The mean square of each octave band over the samples, in dB of full scale, as a meter would show it.
inline std::vector<double> octavePowers(std::span<const double> samples, double rate) {
    const Spectrum heard = spectrum(samples, rate);
    // Parseval: the spectrum's energy, one side of it doubled, is the signal's times the length of the transform.
    const double transform = 2 * static_cast<double>(heard.energy.size());
    std::vector<double> powers;
    for (const double energy : octaveEnergies(heard)) {
        powers.push_back(10 * std::log10(2 * energy / (transform * static_cast<double>(samples.size())) + 1e-12));
    }
    return powers;
}

/// The highest level between the samples too, in dB of full scale: the samples resampled four times as fast by a
/// windowed sinc, as a meter of true peaks does. The stream goes on past both ends of the stretch, so that only
/// the points with samples on both sides are measured.
inline double truePeak(std::span<const double> samples) {
    constexpr int phases = 4, reach = 12;  // Samples on each side that each new one is made of.
    std::vector<double> taps;
    for (int phase = 0; phase < phases; ++phase) {
        for (int k = -reach + 1; k <= reach; ++k) {
            const double x = k - static_cast<double>(phase) / phases;
            const double sinc = x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * x / (reach + 1));
            taps.push_back(sinc * window);
        }
    }
    double peak = 0;
    for (std::size_t i = reach; i + reach < samples.size(); ++i) {
        for (int phase = 0; phase < phases; ++phase) {
            double level = 0;
            const double* tap = &taps[static_cast<std::size_t>(phase * 2 * reach)];
            for (int k = -reach + 1; k <= reach; ++k, ++tap) level += *tap * samples[i + k];
            peak = std::max(peak, std::abs(level));
        }
    }
    return 20 * std::log10(peak + 1e-12);
}

/// How far apart two sounds lie in colour: the mean difference of their octave levels, in dB.
inline double bandDistance(std::span<const double> one, std::span<const double> other, double rate) {
    const auto a = octaveLevels(one, rate), b = octaveLevels(other, rate);
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return sum / static_cast<double>(a.size());
}

/// The samples of a mono 16-bit WAV file, as parts of full scale.
inline std::optional<std::vector<double>> readWav(const Path& file) {
    const auto bytes = readFile(file);
    if (!bytes || bytes->size() < 44 || bytes->compare(0, 4, "RIFF") != 0 || bytes->compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    const auto number = [&](std::size_t at, int count) {
        std::uint32_t value = 0;
        for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>((*bytes)[at + i]);
        return value;
    };
    for (std::size_t chunk = 12; chunk + 8 <= bytes->size(); chunk += 8 + number(chunk + 4, 4)) {
        if (bytes->compare(chunk, 4, "data") != 0) continue;
        std::vector<double> samples;
        for (std::size_t at = chunk + 8;
             at + 2 <= std::min<std::size_t>(bytes->size(), chunk + 8 + number(chunk + 4, 4)); at += 2) {
            samples.push_back(static_cast<std::int16_t>(number(at, 2)) / 32768.0);
        }
        return samples;
    }
    return std::nullopt;
}

}  // namespace loudness
}  // namespace korvane
