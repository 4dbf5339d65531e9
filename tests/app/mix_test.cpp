#include <map>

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

/// What a listener heard of one scene, through the game's own mixer, and the volume of that scene's music.
struct Heard {
    std::vector<double> samples;
    std::string music;
    float musicVolume;
};

/// Records each scene while a player is busy in it: the menu's pages, a training battle with cards played as fast as
/// the mana allows, and a run over the island.
class Mix : public testing::Test {
protected:
    static void SetUpTestSuite() {
        harness = new Harness();
        Player& player = signUp(*harness, "Ana");
        heard["menu"] = record(player, "menu", [&] {
            for (const char* page : {"nav_shop", "nav_cards", "nav_clan", "nav_battle", "nav_shop", "nav_battle"}) {
                player.tap(page);
                harness->wait(1.5);
            }
        });
        heard["battle"] = record(player, "battle", [&] {
            const Fighter fighter = train(player);
            Random random(7);
            for (int turn = 0; turn < 50; ++turn) {
                playAtRandom(fighter, random);
                harness->wait(0.4);
            }
        });
        Player& hero = harness->player("hero", "_Adventure1");
        heard["adventure"] = record(hero, "adventure", [&] {
            const Adventurer adventurer{hero};
            adventurer.wait(0.5);
            for (int jump = 0; jump < 3; ++jump) adventurer.jump();
            adventurer.runTo(-4, -8);
            adventurer.runTo(-4, 8);
            adventurer.fight(20);
            adventurer.wait(1);
        });
    }
    static void TearDownTestSuite() { delete std::exchange(harness, nullptr); }

    static Heard record(Player& player, std::string_view scene, const std::function<void()>& play) {
        const Path file = harness->folder() / fmt::format("{}.wav", scene);
        harness->run(fmt::format("record {}", file.string()));
        play();
        Heard result{{},
                     player.field("Speaker", "clip", "GameManager"),
                     std::stof(player.field("Speaker", "volume", "GameManager"))};
        harness->run("record");
        result.samples = loudness::readWav(file).value();
        return result;
    }

    static inline Harness* harness = nullptr;
    static inline std::map<std::string, Heard> heard;
};

TEST_F(Mix, IsAsLoudAsAGameOnAPhoneAndNeverAtFullScale) {
    const double battle = loudness::integrated(heard["battle"].samples, rate);
    EXPECT_NEAR(battle, -16, 2);
    for (const auto& [scene, recording] : heard) {
        EXPECT_NEAR(loudness::integrated(recording.samples, rate), battle, 3) << scene;
        EXPECT_LT(std::ranges::max(recording.samples, {}, [](double sample) { return std::abs(sample); }),
                  32767 / 32768.0)
            << scene;
    }
}

TEST_F(Mix, TheMusicIsAlikeEverywhereAndEveryEffectStandsOverIt) {
    ContentStore& content = harness->current().app().content();
    std::vector<double> musicLevels;
    for (const auto& [scene, recording] : heard) {
        const auto music = Asset<Sound>::named(content, recording.music);
        musicLevels.push_back(
            loudness::integrated(hearAlone(*music, recording.musicVolume, music->duration, true), rate));
    }
    EXPECT_LT(std::ranges::max(musicLevels) - std::ranges::min(musicLevels), 1);

    // Any effect may sound in any scene, over the loudest music.
    const double music = std::ranges::max(musicLevels);
    for (const auto& [name, recipe] : content.definitions("sounds")) {
        const auto sound = Asset<Sound>::named(content, name);
        if (name.starts_with("music")) continue;
        EXPECT_GE(loudness::loudest(hearAlone(*sound, 1, sound->duration + 0.1), rate), music + 3) << name;
    }
}

}  // namespace
}  // namespace korvane
