#include <map>
#include <numeric>

#include <gtest/gtest.h>

#include "adventure/adventurer.h"
#include "engine/audio/audio.h"
#include "engine/content/content_store.h"
#include "support/battles.h"
#include "support/loudness.h"
#include "support/mixes.h"

namespace korvane {
namespace {

constexpr double rate = Sound::sampleRate;

/// What a listener heard of one scene, through the game's own mixer, and how hard its limiter worked meanwhile.
struct Heard {
    std::vector<double> samples;
    Mixer::Cuts cuts;
    std::string music;
    float musicVolume;
};

/// Records each scene whole while a player is busy in it, as a person plays: the menu's pages, a training battle
/// played from the hand from its start to its result, and a run over the island. The menu ends as the window closes.
class Mix : public testing::Test {
protected:
    static void SetUpTestSuite() {
        harness = new Harness();
        Player& fighter = signUp(*harness, "Bora");
        heard["battle"] = record(fighter, "battle", [&] {
            const Fighter hand = train(fighter);
            Random random(7);
            while (!fighter.shown("btn_result_close")) {
                playAtRandom(hand, random);
                harness->wait(1.5);
            }
            harness->wait(2);
        });
        Player& hero = harness->player("hero", "_Adventure1");
        heard["adventure"] = record(hero, "adventure", [&] {
            const Adventurer adventurer{hero};
            adventurer.wait(0.5);
            for (int round = 0; round < 3; ++round) {
                for (int jump = 0; jump < 3; ++jump) adventurer.jump();
                adventurer.runTo(-4, -8);
                adventurer.fight(20);
                adventurer.runTo(-4, 8);
                adventurer.fight(20);
                adventurer.wait(2);
            }
        });
        Player& player = signUp(*harness, "Ana");
        heard["menu"] = record(player, "menu", [&] {
            for (int round = 0; round < 3; ++round) {
                for (const char* page : {"nav_shop", "nav_cards", "nav_clan", "nav_battle"}) {
                    player.tap(page);
                    harness->wait(4);
                }
            }
        });
    }
    static void TearDownTestSuite() { delete std::exchange(harness, nullptr); }

    /// The menu's recording goes on to the close of the window, which ends it.
    static Heard record(Player& player, std::string_view scene, const std::function<void()>& play) {
        const Path file = harness->folder() / fmt::format("{}.wav", scene);
        harness->run(fmt::format("record {}", file.string()));
        play();
        Heard result{{},
                     player.service<Audio>().cuts(),
                     player.field("Speaker", "clip", "GameManager"),
                     std::stof(player.field("Speaker", "volume", "GameManager"))};
        if (scene == "menu") {
            harness->quit();
        } else {
            harness->run("record");
        }
        result.samples = loudness::readWav(file).value();
        return result;
    }

    static inline Harness* harness = nullptr;
    static inline std::map<std::string, Heard> heard;
};

TEST_F(Mix, EverySceneIsAsLoudAsAShippedGameFromStartToEnd) {
    constexpr double stretch = 20;  // Seconds: as units pile up, no part of a battle grows louder than the rest.
    std::vector<double> levels;
    for (const auto& [scene, recording] : heard) {
        const double whole = loudness::integrated(recording.samples, rate);
        levels.push_back(whole);
        EXPECT_NEAR(whole, -16, 1.5) << scene;
        const auto length = static_cast<std::size_t>(stretch * rate);
        for (std::size_t first = 0; first + length <= recording.samples.size(); first += length) {
            const double part = loudness::integrated(std::span(recording.samples).subspan(first, length), rate);
            EXPECT_NEAR(part, whole, 1.5) << scene << " from " << static_cast<double>(first) / rate << " s";
        }
    }
    // Leaving one scene for another does not drop the level.
    EXPECT_LE(std::ranges::max(levels) - std::ranges::min(levels), 2);
    EXPECT_GT(heard["battle"].samples.size(), 150 * rate) << "the battle is heard whole";
}

TEST_F(Mix, TheLimiterHardlyWorksAndNothingReachesFullScaleBetweenTheSamples) {
    for (const auto& [scene, recording] : heard) {
        const Mixer::Cuts& cuts = recording.cuts;
        ASSERT_GT(cuts.samples, recording.samples.size() / 2) << scene;
        EXPECT_LT(static_cast<double>(cuts.overOneDecibel) / static_cast<double>(cuts.samples), 0.01) << scene;
        EXPECT_LE(cuts.deepest, 3) << scene;
        EXPECT_LE(loudness::truePeak(recording.samples), -1) << scene;
    }
}

TEST_F(Mix, ClosingTheWindowFadesTheSoundOut) {
    const auto highest = [](std::span<const double> samples) {
        double most = 0;
        for (const double sample : samples) most = std::max(most, std::abs(sample));
        return most;
    };
    const std::vector<double>& menu = heard["menu"].samples;
    EXPECT_LT(highest(std::span(menu).last(static_cast<std::size_t>(0.01 * rate))), 0.01);
    // And it fades rather than cuts: the 20 ms before hold the music still dying away.
    EXPECT_GT(
        highest(
            std::span(menu).last(static_cast<std::size_t>(0.05 * rate)).first(static_cast<std::size_t>(0.02 * rate))),
        0.02);
}

TEST_F(Mix, NoSceneHasMusicWithMoreHolesThanTheMenus) {
    // A hole is a stretch of 30 ms under -45 dB of full scale that begins in a loop of the piece.
    const auto holes = [](const Heard& scene) {
        ContentStore& content = harness->player("hero").app().content();
        const auto piece = Asset<Sound>::named(content, scene.music);
        const auto alone = hearAlone(*piece, scene.musicVolume, piece->duration, true);
        const auto stretch = static_cast<std::size_t>(0.03 * rate);
        int count = 0;
        bool quiet = false;
        for (std::size_t first = 0; first + stretch <= alone.size(); first += stretch) {
            const auto part = std::span(alone).subspan(first, stretch);
            const double meanSquare = std::inner_product(part.begin(), part.end(), part.begin(), 0.0) / stretch;
            const bool nowQuiet = meanSquare < std::pow(10, -45 / 10.0);
            count += static_cast<int>(nowQuiet && !quiet);
            quiet = nowQuiet;
        }
        return count;
    };
    const int menu = holes(heard["menu"]);
    for (const auto& [scene, recording] : heard) EXPECT_LE(holes(recording), menu) << scene;
}

TEST_F(Mix, EveryEffectStandsOutOfTheMusicSomewhere) {
    // An effect is heard over the music where, in some octave, its loudest tenth of a second is well over the
    // music's level there: the ear hears a blow in the treble over a tune in the middle.
    constexpr double over = 3;
    ContentStore& content = harness->player("hero").app().content();
    std::vector<double> music(8, -120.0);
    for (const auto& [scene, recording] : heard) {
        const auto piece = Asset<Sound>::named(content, recording.music);
        const auto powers =
            loudness::octavePowers(hearAlone(*piece, recording.musicVolume, piece->duration, true), rate);
        for (std::size_t band = 0; band < music.size(); ++band) music[band] = std::max(music[band], powers[band]);
    }
    for (const auto& [name, recipe] : content.definitions("sounds")) {
        if (name.starts_with("music")) continue;
        const auto sound = Asset<Sound>::named(content, name);
        const auto alone = hearAlone(*sound, 1, sound->duration + 0.05);
        const auto tenth = static_cast<std::size_t>(0.1 * rate);
        double standsOut = -120;
        for (std::size_t first = 0; first + tenth <= alone.size(); first += tenth / 4) {
            const auto powers = loudness::octavePowers(std::span(alone).subspan(first, tenth), rate);
            for (std::size_t band = 0; band < music.size(); ++band) {
                standsOut = std::max(standsOut, powers[band] - music[band]);
            }
        }
        EXPECT_GE(standsOut, over) << name;
    }
}

}  // namespace
}  // namespace korvane
