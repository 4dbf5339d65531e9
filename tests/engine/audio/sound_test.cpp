#include "engine/audio/audio.h"
#include "engine/stage.h"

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

TEST(Sounds, ASpeakerKeepsTimeWithoutADevice) {
    Stage<> stage;
    stage.play("a: {Speaker: {clip: explosion, playOnEnable: true}}");
    stage.wait(0.5);
    EXPECT_TRUE(stage.get<Speaker>("a").playing());
    stage.wait(0.5);
    EXPECT_FALSE(stage.get<Speaker>("a").playing());
}

}  // namespace
}  // namespace korvane
