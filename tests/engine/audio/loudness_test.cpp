#include "support/loudness.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

constexpr double rate = 32000;

std::vector<double> sine(double hertz, double amplitude, double seconds) {
    std::vector<double> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / rate);
    }
    return samples;
}

std::vector<double> joined(std::vector<double> first, const std::vector<double>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(Loudness, TheWeightingHasThePublishedCoefficients) {
    const auto shelf = loudness::shelf(48000), highPass = loudness::highPass(48000);
    const double published[] = {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                                0.73248077421585, -1.99004745483398, 0.99007225036621};
    const double made[] = {shelf.b0, shelf.b1, shelf.b2, shelf.a1, shelf.a2, highPass.a1, highPass.a2};
    for (std::size_t i = 0; i < std::size(made); ++i) EXPECT_NEAR(made[i], published[i], 1e-9) << i;
}

TEST(Loudness, AFullScaleToneAt1KilohertzReadsMinus3AndQuietStretchesAreGatedOut) {
    // The weighting made for 32 kHz differs from that at 48 kHz by 0.02 dB at 1 kHz.
    const auto tone = sine(1000, 1, 4);
    EXPECT_NEAR(loudness::integrated(tone, rate), -3.01, 0.03);
    // Silence falls under the absolute gate, a tone 30 dB down under the relative one; either way three blocks hold
    // a part of the tone, 1.5 blocks' worth among 40.
    const double withOneAndAHalfBlocksLess = -3.01 + 10 * std::log10(38.5 / 40);
    EXPECT_NEAR(loudness::integrated(joined(tone, std::vector<double>(tone.size())), rate), withOneAndAHalfBlocksLess,
                0.03);
    EXPECT_NEAR(loudness::integrated(joined(tone, sine(1000, 0.0316, 4)), rate), withOneAndAHalfBlocksLess, 0.03);
    // 6 dB down still counts, and powers are averaged, not decibels.
    EXPECT_NEAR(loudness::integrated(joined(sine(1000, 0.5, 4), sine(1000, 0.25, 4)), rate), -11.07, 0.03);
    EXPECT_NEAR(loudness::loudest(joined(sine(1000, 0.1, 4), sine(1000, 0.5, 0.4)), rate), -9.03, 0.03);
}

/// A tone that swells and dies away, as a sound does, so that its spectrum holds no edges.
std::vector<double> swelling(double hertz, double amplitude) {
    auto samples = sine(hertz, amplitude, 1);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] *= std::pow(std::sin(std::numbers::pi * i / rate), 2);
    return samples;
}

TEST(Loudness, OctaveBandsHoldWhatTheyHear) {
    const auto levels = loudness::octaveLevels(swelling(1000, 0.5), rate);
    for (std::size_t band = 0; band < levels.size(); ++band) EXPECT_NEAR(levels[band], band == 4 ? 0 : -40, 0.1);
    // 40 dB apart in two bands of eight; the level does not count.
    EXPECT_NEAR(loudness::bandDistance(swelling(1000, 0.5), swelling(4000, 0.1), rate), 10, 0.1);
    EXPECT_NEAR(loudness::bandDistance(swelling(1000, 0.5), swelling(1000, 0.1), rate), 0, 0.1);
}

TEST(Loudness, AMeterOfTruePeaksFindsTheWaveBetweenTheSamples) {
    // A quarter of the rate, sampled half way between its crests and troughs: every sample lies 3 dB under the wave.
    std::vector<double> quarter(3200);
    for (std::size_t i = 0; i < quarter.size(); ++i) {
        quarter[i] = 0.9 * std::sin(std::numbers::pi / 2 * static_cast<double>(i) + std::numbers::pi / 4);
    }
    EXPECT_NEAR(20 * std::log10(std::ranges::max(quarter)), 20 * std::log10(0.9) - 3.01, 0.01);
    EXPECT_NEAR(loudness::truePeak(quarter), 20 * std::log10(0.9), 0.1);
    EXPECT_NEAR(loudness::truePeak(sine(1000, 0.5, 0.1)), -6.02, 0.05);
    // In the octaves, the level is that of a meter: a full-scale tone reads -3 dB in its own.
    EXPECT_NEAR(loudness::octavePowers(swelling(1000, 1), rate)[4], -3.01 - 10 * std::log10(8.0 / 3), 0.1);
}

}  // namespace
}  // namespace korvane
