#include <functional>
#include <numeric>

#include "base/files.h"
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
    // A square wave that would step from silence to its full height, unless the attack is never that quick.
    stage.app.content().addDefinitions("sounds",
                                       Data::parse("abrupt: {wave: square, attack: 0, volume: .8}", "a.yaml"));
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
        // The stream runs late by the limiter's look ahead: the sound begins at its first sample that is not 0.
        const auto sounding = [](double sample) { return sample != 0; };
        const auto first = static_cast<std::size_t>(std::ranges::find_if(heard, sounding) - heard.begin());
        const auto last =
            static_cast<std::size_t>(heard.rend() - std::find_if(heard.rbegin(), heard.rend(), sounding) - 1);
        ASSERT_LT(first, last) << name;
        const double stoppedFor = static_cast<double>(last) / Sound::sampleRate - stopAt;
        EXPECT_LE(largestStep(heard, first, first + edge), mostStep) << name << " starts with a click";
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

/// What the application played from now until `play` returns, as parts of full scale.
std::vector<double> recordWhile(Stage<>& stage, const std::function<void()>& play) {
    const TemporaryFolder folder;
    const Path file = folder.path() / "heard.wav";
    EXPECT_TRUE(stage.app.service<Audio>().record(file));
    play();
    EXPECT_TRUE(stage.app.service<Audio>().record({}));
    return loudness::readWav(file).value();
}

/// How alike two stretches are, from -1 to 1, whatever their levels.
double likeness(std::span<const double> one, std::span<const double> other) {
    const double both = std::inner_product(one.begin(), one.end(), other.begin(), 0.0);
    const double ones = std::inner_product(one.begin(), one.end(), one.begin(), 0.0);
    const double others = std::inner_product(other.begin(), other.end(), other.begin(), 0.0);
    return both / std::sqrt(ones * others + 1e-30);
}

TEST(Sounds, WhatIsHeardAgainAndAgainIsNeverTheSameTwiceInARow) {
    // Blows and shots are pitched anew each time; a tune, such as the refusal of a card, keeps its key and only its
    // level changes.
    const char* pitched[] = {"hit",    "arrow",     "sword", "hit-stone", "hit-heavy", "swish",     "deploy", "gunshot",
                             "cannon", "explosion", "magic", "fire",      "click",     "hero-jump", "pop"};
    const char* tunes[] = {"refuse", "coin"};
    constexpr int plays = 6;
    constexpr double apart = 1;
    Stage<> stage;
    const auto eachPlay = [&](const char* name) {
        const auto sound = Asset<Sound>::named(stage.app.content(), name);
        const auto heard = recordWhile(stage, [&] {
            for (int play = 0; play < plays; ++play) {
                stage.app.service<Audio>().playOnce(sound);
                stage.wait(apart);
            }
        });
        const auto each = static_cast<std::size_t>(apart * Sound::sampleRate);
        EXPECT_GE(heard.size(), plays * each) << name;
        std::vector<std::vector<double>> played;
        for (std::size_t first = 0; first + each <= heard.size(); first += each) {
            played.emplace_back(heard.begin() + static_cast<std::ptrdiff_t>(first),
                                heard.begin() + static_cast<std::ptrdiff_t>(first + each));
        }
        return played;
    };
    for (const char* name : pitched) {
        const auto played = eachPlay(name);
        for (std::size_t play = 1; play < played.size(); ++play) {
            // Even a blow that is merely softer would be alike through and through.
            EXPECT_LT(likeness(played[play - 1], played[play]), 0.95)
                << name << " plays " << play << " and " << play + 1;
        }
    }
    for (const char* name : tunes) {
        const auto played = eachPlay(name);
        for (std::size_t play = 1; play < played.size(); ++play) {
            EXPECT_GT(likeness(played[play - 1], played[play]), 0.99) << name << " changes its key";
            EXPECT_NE(played[play - 1], played[play]) << name << " plays " << play << " and " << play + 1;
        }
    }
}

TEST(Sounds, NoPileOfBlowsDucksTheMusicByMoreThanThreeDecibels) {
    // The loudest blasts, as many as the mixer holds, each in step with the last, over the music at its loudest.
    Stage<> stage;
    ContentStore& content = stage.app.content();
    Mixer mixer;
    const auto samples = [&](const char* name) {
        return std::make_shared<const std::vector<std::int16_t>>(Asset<Sound>::named(content, name)->synthesize());
    };
    mixer.play(0, samples("music-battle"), 1, true);
    const char* loudest[] = {"cannon", "explosion", "gunshot", "hit-heavy", "tower-fall", "thunder"};
    std::vector<std::int16_t> stretch(static_cast<std::size_t>(0.01 * Sound::sampleRate));
    for (int voice = 1; voice < Mixer::mostVoices; ++voice) {
        mixer.play(voice, samples(loudest[voice % std::size(loudest)]), 1, false);
        mixer.mix(stretch);
    }
    for (int rest = 0; rest < 100; ++rest) mixer.mix(stretch);
    EXPECT_LE(mixer.cuts().deepest, 3);
}

TEST(Sounds, TheBattleMusicDoesNotComeRoundWithinABattle) {
    // A battle lasts three minutes and its overtime, and the music begins at the arena.
    constexpr double battle = 200;
    constexpr double phrase = 8 * 8 * 0.21;  // Seconds: eight bars.
    Stage<> stage;
    const auto music = Asset<Sound>::named(stage.app.content(), "music-battle");
    ASSERT_GE(music->duration, battle);
    const auto heard = hearAlone(*music, 1, battle, true);
    const auto length = static_cast<std::size_t>(phrase * Sound::sampleRate);
    for (std::size_t one = 0; one + length <= heard.size(); one += length) {
        for (std::size_t other = one + length; other + length <= heard.size(); other += length) {
            EXPECT_LT(likeness(std::span(heard).subspan(one, length), std::span(heard).subspan(other, length)), 0.9)
                << "the phrases at " << static_cast<double>(one) / Sound::sampleRate << " and "
                << static_cast<double>(other) / Sound::sampleRate << " s";
        }
    }
}

TEST(Sounds, EachSoundsLikeWhatItNames) {
    Stage<> stage;
    const auto alone = [&](const char* name) {
        const auto sound = Asset<Sound>::named(stage.app.content(), name);
        return hearAlone(*sound, 1, sound->duration + 0.05);
    };
    // A cannon's report is sharper than an explosion's roll, which lies lower: some octave tells them apart.
    const auto cannon = loudness::octaveLevels(alone("cannon"), Sound::sampleRate);
    const auto explosion = loudness::octaveLevels(alone("explosion"), Sound::sampleRate);
    double widest = 0;
    for (std::size_t band = 0; band < cannon.size(); ++band)
        widest = std::max(widest, std::abs(cannon[band] - explosion[band]));
    EXPECT_GE(widest, 6);

    // Struck stone has the low knock of its weight, not only the hiss of grit.
    const auto stone = loudness::octaveLevels(alone("hit-stone"), Sound::sampleRate);
    EXPECT_GE(std::max(stone[0], stone[1]), std::ranges::max(stone) - 6);

    // A blade rings in partials that lie under the highest frequency the mix holds, and so fold back nowhere.
    const auto blade = loudness::spectrum(alone("sword"), Sound::sampleRate);
    EXPECT_LE(10 * std::log10(blade.between(10000, 16000) / blade.between(1000, 4000)), -30);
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
