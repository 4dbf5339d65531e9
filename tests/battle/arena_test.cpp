/*
 * Checks arenas, camera shakes, the trainer and small scene behaviours with a single player in a
 * Harness. Several tests first add their own scene or templates as YAML through define, then
 * create objects from them and let game time pass. Results are read from the live scene, so the
 * waits before each check matter.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/screen.h"
#include "platform/rooms/stream.h"
#include "rules/trophies.h"
#include "support/battles.h"

namespace korvane {
namespace {

// Adds YAML definitions to this player's content store, so they have to be in place before a scene
// or template is asked for by name.
void define(const Player& player, std::string_view folder, std::string_view yaml) {
    player.app().content().addDefinitions(folder, Data::parse(yaml, "test"));
}

TEST(Arenas, EachRunsUnderItsBuildIndex) {
    Harness harness;
    Player& player = harness.player("Ana", "_Arena1");
    for (int arena = 1; arena <= rules::arenaCount; ++arena) {
        // Arena n has build index n + 1, so arena 1 is loaded as 2.
        player.scene().load(arena + 1);
        harness.wait(3);
        EXPECT_EQ(player.scene().name(), rules::arenaScene(arena));
        EXPECT_EQ(player.text("tower_c_b/amount"), "2400");
    }
}

TEST(Arenas, OverlappingShakesEndInTheBattlePoseOfEitherSide) {
    for (const std::string_view scene : {"_Training", "_Arena1"}) {
        Harness harness;
        const Fighter fighter(harness.player("Ana", scene));
        fighter.untilIntroEnds();
        const Object& camera = Camera::main(fighter.player.app())->object();
        const Vec3 rest = camera.position();
        // The second shake starts 0.1 s after the first, while the camera is still displaced. A
        // shake that took its starting position for the rest pose would leave the camera off,
        // which the exact comparison below would show.
        for (int shake = 0; shake < 2; ++shake) {
            shakeCamera(fighter.player.scene());
            harness.wait(0.1);
            EXPECT_NE(camera.position(), rest) << scene;
        }
        harness.wait(0.5);
        EXPECT_EQ(camera.position(), rest) << scene;
    }
}

TEST(Trainer, PlaysWhatItCanAffordAndLaterCyclesLackTheFirstCard) {
    Harness harness;
    Player& player = harness.player("Ana", scenes::training);
    define(player, "scenes", R"(
      short-list:
        like: _Training
        index: 10
        with: {theme: _Training}
        children:
          TrainerAI: {Slider: {value: 0}, Trainer: {cards: [cardOgre, cardDwarf]}}
    )");
    player.scene().load("short-list");
    harness.wait(3);
    for (const auto& tower : player.scene().findAllByType<towerL>()) tower->at = false;

    // The two cost nine mana together: sixteen seconds after the first, which comes with the intro's end.
    harness.wait(19);
    EXPECT_EQ(player.object("TrainerAI").childCount(), 1);
    harness.wait(20);
    // One ogre beside three dwarfs: the first card is played a single time, and the cycles after
    // it use only the second.
    EXPECT_EQ(player.scene().findAll("cardOgre(Clone)").size(), 1U);
    EXPECT_EQ(player.scene().findAll("cardDwarf(Clone)").size(), 3U);
    for (const auto& unit : Fighter(player).units()) EXPECT_EQ(unit->layer(), redUnitLayer);
}

TEST(SmallBehaviours, ADestroyerTakesItsWholeTreeAlongOnlyBesideADestroyme) {
    Harness harness;
    Player& player = harness.player("Ana", scenes::training);
    define(player, "templates", R"(
      doomed: {children: {fuse: {RoomView: , destroyer: , destroyme: }}}
      spared: {children: {fuse: {RoomView: , destroyer: }}}
    )");
    // `spared` has a destroyer but no destroyme to answer its call. The error has to be announced
    // before the objects are created.
    player.expectError("has no remote method");
    // A Ref turns false once its object is destroyed, which is how the checks below tell the two
    // apart.
    const Ref<Object> doomed = player.scene().create(player.scene().templateNamed("doomed"));
    const Ref<Object> spared = player.scene().create(player.scene().templateNamed("spared"));
    harness.frame();
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(spared);
}

TEST(SmallBehaviours, DecorSpinsTurnsTheScreenAndHidesOnCall) {
    Harness harness;
    Player& player = harness.player("Ana", scenes::training);
    define(player, "templates", "decor: {BetterRotationScript: , BattleFieldOrientation: , disabler: }");
    Object& decor = player.scene().create(player.scene().templateNamed("decor"));
    harness.wait(0.5);
    // 60 degrees in half a second is a turn of 120 degrees per second; the margin of 3 allows for
    // frame steps.
    EXPECT_NEAR(heading(decor.rotation()), 60, 3);
    EXPECT_EQ(player.service<Screen>().orientation(), ScreenOrientation::Landscape);
    decor.send("disableMe");
    EXPECT_FALSE(decor.shown());
}

TEST(DeployAreas, AStreamHangsOneBelowAnotherAreaAndNothingElse) {
    Harness harness;
    Player& player = harness.player("Ana", "_Arena1");
    const auto parentAfter = [&](std::string_view area, std::string_view named) {
        // The stream carries a single value, the view id of the object that the area should hang
        // below.
        const int values[] = {player.get<RoomView>(named).id()};
        StreamReader stream(values);
        player.object(area).getAll<Streamed>().front()->readStream(stream);
        return player.object(area).parent()->name();
    };
    EXPECT_EQ(parentAfter("playerArea1", "playerArea1"), "areas");
    EXPECT_EQ(parentAfter("playerArea1", "tower_c_r"), "areas");
    EXPECT_EQ(parentAfter("playerArea1", "playerArea2"), "playerArea2");
    // playerArea1 already hangs below playerArea2 from the line before, so accepting this would
    // close a loop of parents. The order of these four checks therefore matters.
    EXPECT_EQ(parentAfter("playerArea2", "playerArea1"), "areas");
}

}  // namespace
}  // namespace korvane
