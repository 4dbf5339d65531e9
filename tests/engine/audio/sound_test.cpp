#include "engine/audio/audio.h"
#include "engine/stage.h"
#include "support/loudness.h"
#include "support/mixes.h"

namespace korvane {
namespace {

TEST(Sounds, EveryShippedRecipeIsAudible) {
    Stage<> stage;
    for (const auto& [name, recipe] : stage.app.content().definitions("sounds")) {
        const auto samples = Asset<Sound>::named(stage.app.content(), name)->synthesize();
        EXPECT_GT(std::ranges::max(samples), 1500) << name;
    }
}

TEST(Sounds, NotesHaveTheirPitchAndLength) {
    Stage<> stage;
    stage.app.content().addDefinitions("sounds",
                                       Data::parse("a: {notes: . A3 -, beat: .5, length: .5, fade: 0}", "a.yaml"));
    const auto samples = Asset<Sound>::named(stage.app.content(), "a")->synthesize();
    int periods = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) periods += static_cast<int>(samples[i - 1] > 0 && samples[i] <= 0);
    EXPECT_NEAR(periods, 220, 2);
    EXPECT_NEAR(samples.size(), 1.5 * Sound::sampleRate, 2);
}

/// The largest change from one sample to the next, from silence before `first` to silence after `last`.
double largestStep(std::span<const double> samples, std::size_t first, std::size_t last) {
    double largest = 0;
    for (std::size_t i = first; i <= last + 1 && i <= samples.size(); ++i) {
        const double before = i == 0 ? 0 : samples[i - 1];
        largest = std::max(largest, std::abs((i < samples.size() ? samples[i] : 0) - before));
    }
    return largest;
}

TEST(Sounds, EveryVoiceStartsAndStopsWithoutAClick) {
    constexpr double mostStep = 0.01;
    constexpr std::size_t edge = 8;
    Stage<> stage;
    for (const auto& [name, recipe] : stage.app.content().definitions("sounds")) {
        const auto sound = Asset<Sound>::named(stage.app.content(), name);
        const bool loop = name.starts_with("music");
        // Where it is at its loudest, and so surely sounding.
        const auto whole = hearAlone(*sound, 1, loop ? 2 : sound->duration);
        const double stopAt =
            static_cast<double>(std::ranges::max_element(whole, {}, [](double sample) { return std::abs(sample); }) -
                                whole.begin()) /
            Sound::sampleRate;
        const auto heard = hearAlone(*sound, 1, stopAt + 0.1, loop, stopAt);
        const auto last = static_cast<std::size_t>(
            heard.rend() - std::find_if(heard.rbegin(), heard.rend(), [](double sample) { return sample != 0; }) - 1);
        const double stoppedFor = static_cast<double>(last) / Sound::sampleRate - stopAt;
        EXPECT_LE(largestStep(heard, 0, edge), mostStep) << name << " starts with a click";
        EXPECT_LE(largestStep(heard, last - edge, last), mostStep) << name << " stops with a click";
        EXPECT_TRUE(stoppedFor > 0.01 && stoppedFor < 0.03) << name << " dies away in " << stoppedFor << " s";
    }
}

TEST(Sounds, NotesSwellAndDieAwayWithoutSteps) {
    // Low notes, whose waves move slowly enough to show any step in their loudness.
    const char* waves[] = {"sine", "triangle"};
    for (const char* wave : waves) {
        Stage<> stage;
        stage.app.content().addDefinitions(
            "sounds",
            Data::parse(fmt::format("a: {{wave: {}, notes: A1 - E2, beat: .2, volume: .25}}", wave), "a.yaml"));
        const auto heard = hearAlone(*Asset<Sound>::named(stage.app.content(), "a"), 1, 0.7);
        EXPECT_LE(largestStep(heard, 0, heard.size()), 0.01) << wave;
    }
}

TEST(Sounds, TheFrequentOnesEachSoundTheirOwn) {
    // They are told apart by the mean difference of their levels in the octave bands from 63 Hz to 8 kHz.
    const char* frequent[] = {"arrow", "hit", "hit-stone", "sword", "swish", "deploy", "hit-heavy"};
    Stage<> stage;
    std::map<std::string, std::vector<double>> heard;
    for (const char* name : frequent) {
        const auto sound = Asset<Sound>::named(stage.app.content(), name);
        heard[name] = hearAlone(*sound, 1, sound->duration + 0.05);
    }
    for (const auto& [one, oneHeard] : heard) {
        for (const auto& [other, otherHeard] : heard) {
            if (one >= other) continue;
            const double apart = loudness::bandDistance(oneHeard, otherHeard, Sound::sampleRate);
            EXPECT_GE(apart, 8) << one << " and " << other;
        }
    }
}

TEST(Sounds, ASpeakerKeepsTimeWithoutADevice) {
    Stage<> stage;
    stage.play("a: {Speaker: {clip: explosion, playOnEnable: true}}");
    stage.wait(0.5);
    EXPECT_TRUE(stage.get<Speaker>("a").playing());
    stage.wait(0.5);
    EXPECT_FALSE(stage.get<Speaker>("a").playing());
}

// Where the machine has no sound card, the game's log says so once.
TEST(Sounds, OpeningTheDevicePrintsNothingOfItsOwn) {
    Stage<> stage;
    testing::internal::CaptureStderr();
    stage.app.service<Audio>().openDevice();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace korvane
