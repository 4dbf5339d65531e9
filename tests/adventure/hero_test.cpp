/*
 * Plays the adventure scene frame by frame and checks how the hero jumps, swims, fights, carries
 * things and comes back, and what the camera and the hints show meanwhile. The fixture starts one
 * player in that scene; standAt puts the hero on a spot, make adds a thing to meet there, and
 * Adventurer then steers with the stick and the keys. Positions in the tests are world coordinates
 * of the level, with y up, so a change to its layout can move a test off its spot. Several tests
 * remove the monsters first, as a chance hit would disturb them.
 */
#include <gmock/gmock.h>

#include "account/language.h"
#include "adventure/adventurer.h"
#include "adventure/attacks.h"
#include "adventure/enemy.h"
#include "adventure/level_objects.h"
#include "adventure/move_to_points.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/model_view.h"
#include "engine/scene/description.h"
#include "engine/scene/screen.h"
#include "engine/ui/box.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "platform/preferences.h"

namespace korvane {
namespace {

/// The sign whose hint the label is, if it is one.
Ref<DemoTextFade> signOf(const Label& label) {
    // A label that is switched off counts as no hint, even under a sign, so callers see the hints
    // on screen and no others.
    const auto sign = label.object().getInParents<DemoTextFade>();
    return label.enabled() ? sign : nullptr;
}

// What shows of the HUD: its pictures and texts, less the water's veil over the whole screen.
std::vector<Ref<Object>> hudParts(const Object& parent) {
    std::vector<Ref<Object>> parts;
    for (const auto& child : parent.children()) {
        // A hidden child is skipped with all that hangs below it, while a shown one without an
        // enabled picture or text is left out itself but still searched.
        if (!child->shown() || child->name() == "waterFilter") continue;
        const auto picture = child->get<Picture>();
        const auto label = child->get<Label>();
        if ((picture && picture->enabled()) || (label && label->enabled())) parts.push_back(child);
        for (auto& part : hudParts(*child)) parts.push_back(std::move(part));
    }
    return parts;
}

// The members are built in this order: the player comes from the harness and the hero refers to
// the player.
struct Hero : testing::Test {
    // Moves the body itself, then waits for it to settle. The rotation is reset to heading 0,
    // toward greater z, so that tests can place things in front of the hero.
    void standAt(Vec3 position) {
        hero.hero().get<Body>()->jumpTo(position);
        hero.hero().setRotation(glm::identity<Quat>());
        hero.wait(0.1);
    }
    // Clears the scene as it is now; a scene loaded later has its monsters again, and a test that
    // reloads must call this once more.
    void clearMonsters() {
        for (const char* tag : {"Enemy", "QuestEnemy", "QuestBoss"}) {
            for (const auto& monster : player.scene().findAllByTag(tag)) monster->remove();
        }
    }
    Object& make(std::string_view name, Vec3 position) {
        return player.scene().create(player.scene().templateNamed(name), position);
    }
    std::vector<float> hearts() {
        std::vector<float> amounts;
        for (const char* name : {"heart1", "heart2", "heart3"}) amounts.push_back(player.get<Picture>(name).amount);
        return amounts;
    }

    Harness harness;
    Player& player = harness.player("ana", "_Adventure1");
    Adventurer hero{player};
};

TEST_F(Hero, EachJumpOnLandingGoesHigherUpToTheThird) {
    hero.wait(0.5);
    // jump() returns at the landing, so each call here follows straight on the last. The third
    // height, 4.7, is also the fourth; after a pause of 0.3 seconds the row starts over at 2.7.
    for (const float height : {2.7F, 3.6F, 4.7F, 4.7F}) EXPECT_NEAR(hero.jump(), height, 0.3);
    hero.wait(0.3);
    EXPECT_NEAR(hero.jump(), 2.7, 0.3);
}

TEST_F(Hero, StandsStillOnAHillAndCannotClimbThePeak) {
    clearMonsters();
    standAt({-11, 4.3F, 22.5F});
    // One second to come to rest; what moves after that is sliding, and may add up to less than
    // 0.02 in two seconds.
    hero.wait(1);
    const Vec3 rest = hero.position();
    hero.wait(2);
    EXPECT_LT(glm::distance(hero.position(), rest), 0.02);

    standAt({7, 2.5F, 33});
    for (int frame = 0; frame < 150; ++frame) {
        hero.steerTo({15, 0, 33});
        harness.frame();
        ASSERT_LT(hero.position().y, 4.5);
    }
}

TEST_F(Hero, RidesTheFerryAndMoversKeepTheirKindOfRound) {
    Object& ferry = player.object("ferry");
    standAt(ferry.position() + axis::up);
    std::vector<int> liftStops;
    for (int frame = 0; frame < 700; ++frame) {
        harness.frame();
        ASSERT_NEAR(hero.position().y, 6.3, 0.03);
        ASSERT_NEAR(hero.position().z, ferry.position().z, 0.7);
        const int stop = player.get<MoveToPoints>("lift").currentWp;
        // Notes a stop when it changes, so the list shows the lift starting over at 0 after 3,
        // while the stepping stone below has its mover switched off after its run.
        if (liftStops.empty() || liftStops.back() != stop) liftStops.push_back(stop);
    }
    EXPECT_THAT(liftStops, testing::ElementsAre(0, 1, 2, 3, 0, 1));
    EXPECT_FALSE(player.get<MoveToPoints>("steppingStone").enabled());
    EXPECT_NEAR(player.object("steppingStone").position().y, 0, 0.3);
}

TEST_F(Hero, BouncesOnACrabAndIsHurtByAChaser) {
    const Ref<Object> crab = make("crab", {0, 0.7F, -8});
    // Dropped from above, the hero lands on the crab: one bounce, a push upward, and the crab left
    // with 1 of its 2 points.
    standAt({0, 3, -8});
    hero.until([&] { return hero.hero().get<PlayerMove>()->onEnemyBounce == 1; }, "the bounce", 1);
    EXPECT_GT(hero.hero().get<Body>()->velocity().y, 13);
    EXPECT_EQ(crab->get<Health>()->currentHealth, 1);
    crab->remove();

    hero.wait(1.5);
    make("slime", hero.position() + Vec3(4, -0.3F, 0));
    hero.until([&] { return hero.health().flashing; }, "the slime's attack", 3);
    EXPECT_THAT(hearts(), testing::ElementsAre(1, 1, 0.5));
}

TEST_F(Hero, APunchBreaksAPotIntoShards) {
    const Ref<Object> pot = make("pot", {0, 0.53F, -3.5F});
    hero.wait(0.3);
    player.tap("btn_attack");
    hero.wait(0.4);
    // The reference turns empty once its object is removed, so this shows that the pot itself is
    // gone.
    EXPECT_FALSE(pot);
    EXPECT_TRUE(player.shown("shard1"));
    hero.wait(2.5);
    EXPECT_FALSE(player.shown("shard1"));
}

TEST_F(Hero, TheSwordHurtsACrabAndThenRests) {
    // With adventureMelee off, the health that the crab loses is the sword's doing alone.
    hero.hero().get<adventureMelee>()->setEnabled(false);
    const auto swingAtCrab = [&] {
        Object& crab = make("crab", hero.position() + Vec3(0, -0.3F, 2));
        // A crab that walks off or attacks would make the hit a matter of chance.
        crab.get<EnemyAI>()->setEnabled(false);
        crab.get<MoveToPoints>()->setEnabled(false);
        hero.press("z");
        hero.wait(0.5);
        crab.remove();
        return crab.get<Health>()->currentHealth;
    };
    // A crab has 2 points: 1 means a hit and 2 a swing that did not count, as it came half a
    // second after the first. Another 0.6 seconds are enough for the next to hit.
    EXPECT_EQ(swingAtCrab(), 1);
    EXPECT_EQ(swingAtCrab(), 2);
    hero.wait(0.6);
    EXPECT_EQ(swingAtCrab(), 1);
}

TEST_F(Hero, WithoutRespawnADeathEndsTheGame) {
    // Takes over the whole adventure scene under a new name and changes one value of the hero, so
    // the game ends here instead of returning to a checkpoint.
    player.app().content().addDefinitions(
        "scenes", Data::parse("mortal: {like: _Adventure1, index: 99, children: {hero: {Health: {respawn: false}}}}",
                              "test.yaml"));
    player.scene().load("mortal");
    hero.wait(0.2);
    hero.health().currentHealth = 0;
    hero.wait(0.5);
    EXPECT_FALSE(player.shown("hero"));

    player.tap("btn_again");
    player.untilShown("hero");
}

TEST_F(Hero, LiftsCarriesAndThrowsACrate) {
    Object& crate = make("crate", {0, 0.55F, -3.7F});
    hero.wait(0.3);
    player.tap("btn_grab");
    hero.runTo(-4, -8);
    EXPECT_NEAR(glm::distance(crate.position(), hero.position() + Vec3(0, 1.85F, 0)), 0, 0.15);
    EXPECT_FLOAT_EQ(crate.get<Body>()->mass, 0.3F);

    // This leg runs toward greater z, so the hero ends up facing that way and the throw can be
    // measured along z.
    hero.runTo(-4, -4);
    hero.wait(0.5);
    player.tap("btn_grab");
    hero.wait(1.5);
    EXPECT_FLOAT_EQ(crate.get<Body>()->mass, 1);
    EXPECT_GT(crate.position().z - hero.position().z, 5);
}

TEST_F(Hero, DragsABlockWithoutTurningAndAThrowOnlyLetsGo) {
    clearMonsters();
    standAt({3, 2.5F, 78.2F});
    hero.wait(0.3);
    hero.press("x");
    // The stick pulls back while the block is held, which drags it to a smaller z but leaves the
    // heading at 0. Once the throw has let go, the stick, still held, turns the hero round, to
    // about 180.
    player.stick({0, -1});
    hero.wait(1);
    EXPECT_LT(player.object("block").position().z, 78);
    EXPECT_EQ(heading(hero.hero().rotation()), 0);

    hero.hero().get<Throwing>()->ThrowPickup();
    hero.wait(0.5);
    EXPECT_EQ(player.get<Body>("block").mass, 2);
    EXPECT_GT(std::abs(heading(hero.hero().rotation())), 150);
}

TEST_F(Hero, FloatsInThePondAndWadesOut) {
    clearMonsters();
    standAt({-6, 3, 52});
    hero.wait(4);
    EXPECT_NEAR(hero.position().y, 0.77, 0.1);
    EXPECT_NEAR(player.object("floatingCrate2").position().y, 0.86, 0.1);

    hero.runTo(0, 52);
    hero.runTo(0, 64);
    // Water slows the body by its drag, so 0 says that the hero has left it.
    EXPECT_EQ(hero.hero().get<Body>()->drag, 0);
}

// Wherever a slime pins it in the pond, the hero swims free and gets up the bank beside it.
TEST_F(Hero, SwimsFreeOfASlimeAndClimbsEachBankOfThePond) {
    clearMonsters();
    const std::pair<Vec3, Vec3> corners[] = {{{-10.9F, 1, 40.7F}, {-16, 0, 42}}, {{10.9F, 1, 40.7F}, {16, 0, 42}},
                                             {{-10.9F, 1, 40.7F}, {-9, 0, 36}},  {{-8.5F, 1, 52}, {-14, 0, 52}},
                                             {{8.5F, 1, 52}, {14, 0, 52}},       {{-10.9F, 1, 63.3F}, {-16, 0, 62}},
                                             {{10.9F, 1, 63.3F}, {10, 0, 69}}};
    // The slime goes 1.2 from the hero toward the middle of the pond at 0, 52, between the hero
    // and open water. From -10.9, 40.7 that is about -10.1, 41.6.
    for (const auto& [corner, bank] : corners) {
        const std::string where = fmt::format("from {}, {} to {}, {}", corner.x, corner.z, bank.x, bank.z);
        standAt(corner);
        // The hero may stomp it on the way out.
        const Ref<Object> slime = make("slime", corner + normalized(Vec3(-corner.x, 0, 52 - corner.z)) * 1.2F);
        hero.wait(1);
        int frame = 0;
        // Done when the hero stands on ground above 2.3, which rules out the pond floor. At 600
        // frames the try counts as failed, and the message tells where it was stuck.
        for (; frame < 600 && !(hero.grounded() && hero.position().y > 2.3F); ++frame) {
            hero.steerTo(bank);
            if (frame % 25 == 0) hero.press("space");
            harness.frame();
        }
        EXPECT_LT(frame, 600) << where << ": still in the water at " << hero.position().x << ", " << hero.position().y
                              << ", " << hero.position().z;
        // It may be gone already, stomped on the way; a slime left over could get at the hero at
        // the next corner.
        if (slime) slime->remove();
        player.stick({0, 0});
    }
}

TEST_F(Hero, ComesBackAtTheLastCheckpointWithFullHearts) {
    clearMonsters();
    // Touches the checkpoint farther on first and the nearer one second: the return must go to the
    // last one touched, at z 67, not to the farthest.
    standAt({0, 6.4F, 91});
    standAt({0, 2.6F, 67});
    standAt({6, 3.4F, 72});
    hero.until([&] { return hero.health().currentHealth == 5; }, "the spikes", 1);

    // Deep water lies here. The way back is seen by x, as the checkpoint is at x 0.
    standAt({60, -2, 72});
    hero.until([&] { return hero.position().x < 30; }, "the return", 4);
    EXPECT_NEAR(glm::distance(hero.position(), Vec3(0, 2.7F, 67)), 0, 0.1);
    EXPECT_THAT(hearts(), testing::ElementsAre(1, 1, 1));
    EXPECT_EQ(player.text("respawnNote"), "Into the deep water! Back to the last checkpoint.");

    hero.wait(4);
    EXPECT_FALSE(player.shown("respawnNote"));
    hero.health().currentHealth = 0;
    hero.wait(0.1);
    EXPECT_EQ(player.text("respawnNote"), "Out of hearts! Back to the last checkpoint.");
}

TEST_F(Hero, SaysWhyItIsBackOnTheBeachAndTheCameraIsBehindIt) {
    // Turns the camera away first, and the hero a quarter turn below, so that a view from behind
    // after the return cannot be left over from the start.
    player.key("q", true);
    hero.wait(1);
    player.key("q", false);
    hero.steerTo({-30, 0, -5});
    hero.wait(0.3);
    EXPECT_GT(std::abs(heading(player.object("Main Camera").rotation())), 45);

    player.stick({0, 0});
    standAt({-21, 0, -6});
    hero.hero().setRotation(euler({0, 90, 0}));
    hero.until([&] { return player.shown("respawnNote"); }, "the return", 4);
    EXPECT_EQ(player.text("respawnNote"), "Into the deep water! Back to the beach.");
    hero.wait(0.5);
    const Vec3 eye = player.object("Main Camera").position();
    EXPECT_NEAR(heading(hero.hero().rotation()), 0, 1);
    EXPECT_NEAR(eye.x, hero.position().x, 0.3);
    EXPECT_LT(eye.z, hero.position().z - 10);
    auto& interface = player.service<Interface>();
    const Area note = interface.screenArea(player.object("respawnNote"));
    for (const auto& part : hudParts(player.object("hud"))) {
        // The note is itself a part of the HUD and would overlap itself.
        if (part->name() != "respawnNote") {
            EXPECT_FALSE(note.overlaps(interface.screenArea(*part))) << part->name();
        }
    }
    EXPECT_FALSE(note.overlaps(interface.screenArea(player.object("hintRun"))));

    auto& words = player.get<Label>("respawnNote");
    const Vec2 room = words.object().get<Box>()->size();
    for (const char* language : {"English", "Spanish"}) {
        player.service<Lang>().setLanguage(language);
        // Both reasons with the checkpoint ending, in either language, must fit the box, whichever
        // of them the fall above has shown.
        for (const char* why : {"adventureFell", "adventureFainted"}) {
            words.setText(tableText(player.app(), why) + " " + tableText(player.app(), "adventureBackCheckpoint"));
            const Vec2 text = words.layoutIn(room).extent;
            EXPECT_TRUE(text.x <= room.x && text.y <= room.y) << words.text();
        }
    }
}

// A player holds the stick as the hero runs into the sea, and still does as he comes back: the camera stands behind
// the way on all the same, not behind wherever the stick has begun to turn him.
TEST_F(Hero, TheCameraIsBehindAHeroWhoComesBackRunning) {
    clearMonsters();
    player.key("q", true);
    hero.wait(1);
    player.key("q", false);
    const Object& orbit = player.object("Camera Target");
    ASSERT_GT(std::abs(heading(orbit.rotation())), 45);
    for (int frame = 0; !player.shown("respawnNote"); ++frame) {
        ASSERT_LT(frame, 600) << "the hero never came back";
        hero.steerTo({-30, 0, -5});
        harness.frame();
    }
    // The stick stays held for three frames after the return, the time in which the hero begins to
    // turn and the camera must not follow.
    for (int frame = 0; frame < 3; ++frame) {
        player.stick({-1, 0});
        harness.frame();
    }
    EXPECT_NEAR(heading(orbit.rotation()), 0, 1);
}

TEST_F(Hero, AHintShowsOnlyNearItsSign) {
    const auto& hint = player.get<Label>("hintRun");
    hero.wait(0.2);
    EXPECT_TRUE(hint.enabled());
    hero.runTo(6, -7);
    EXPECT_FALSE(hint.enabled());
}

// Stands the hero beyond every landmark, sign and checkpoint as the camera looks, in eight headings, and looks at the
// hero as the player does: from far enough, whole on the screen, and through nothing that stays solid.
TEST_F(Hero, TheCameraShowsTheWholeHeroBeyondEveryLandmark) {
    clearMonsters();
    std::vector<std::pair<std::string, Vec3>> anchors;
    for (const char* tag : {"Landmark", "Respawn"}) {
        for (const auto& thing : player.scene().findAllByTag(tag)) {
            if (thing->get<ModelView>()) anchors.emplace_back(thing->name(), thing->position());
        }
    }
    for (const auto& hint : player.scene().findAllByType<DemoTextFade>()) {
        anchors.emplace_back(hint->object().name(), hint->object().position());
    }
    // Guards against an empty search, with which the loops below would pass without a single look.
    ASSERT_GT(anchors.size(), 30U);

    Object& eye = player.object("Main Camera");
    Object& lens = player.object("lens");
    Object& orbit = player.object("Camera Target");
    const Camera& camera = player.get<Camera>("lens");
    const Vec2 screen = player.service<Screen>().size;
    // Pots and crates may stand in front of the hero for a moment; the land, the cliffs and the landmarks must not.
    constexpr int terrainLayer = 16;
    // Names a thing that blocks the line between two points, or gives an empty text. Other layers
    // do not count, nor do triggers apart from landmarks, nor models that have faded to an opacity
    // of 0.5 or less.
    const auto solidBetween = [&](Vec3 from, Vec3 to) -> std::string {
        const float reach = glm::distance(from, to);
        for (const RayHit& hit : player.service<Physics>().allHits({from, normalized(to - from)}, reach)) {
            const Object& thing = hit.collider->object();
            if (thing.layer() != terrainLayer || (hit.collider->trigger && thing.tag() != "Landmark")) continue;
            const auto model = thing.getInParents<ModelView>();
            if (model && model->enabled() && model->opacity > 0.5F) return thing.name();
        }
        return "";
    };

    int placements = 0;
    int feetUnseen = 0;
    for (const auto& [name, anchor] : anchors) {
        for (int turn = 0; turn < 8; ++turn) {
            const Quat heading = euler({0, turn * 45.F, 0});
            for (const float beyond : {3.F, 6.F}) {
                // At turn 2, 90 degrees, the spot lies 3 or 6 from the anchor along x and the
                // camera 11 back from it, so the anchor comes between the two.
                const Vec3 spot = anchor + heading * Vec3(0, 0, beyond);
                if (glm::distance(spot, player.object("exit").position()) < 6) continue;
                standAt(spot + Vec3(0, 3, 0));
                orbit.setRotation(heading);
                // Put behind the hero by hand, so the second of waiting is for settling and not
                // for a long swing.
                eye.setPosition(hero.position() + heading * Vec3(0, 5, -11));
                hero.wait(1);
                // Only where the hero came to stand near the spot: off an edge it is somewhere else altogether.
                if (!hero.grounded() || glm::distance(hero.position() * Vec3(1, 0, 1), spot * Vec3(1, 0, 1)) > 1)
                    continue;
                ++placements;
                const std::string where = fmt::format("{} turned {} at {}", name, turn * 45, beyond);
                EXPECT_GT(glm::distance(lens.position(), hero.position()), 4.5F) << where;
                for (const float rise : {-0.8F, 0.F, 0.9F}) {
                    const Vec3 part = hero.position() + Vec3(0, rise, 0);
                    const Vec3 seen = camera.toScreen(part);
                    EXPECT_TRUE(seen.z > 0 && seen.x > 0 && seen.x < screen.x && seen.y > 0 && seen.y < screen.y)
                        << where << ": the hero is off the screen";
                    const std::string cover = solidBetween(part, lens.position());
                    // At the foot of a steep bank, the camera high above may lose the feet behind its brow.
                    if (rise < 0 && (cover == "land" || cover == "crags")) {
                        // Counted instead of failed: with 300 placements, 300 / 50 allows 5 such
                        // views, as the sum must stay below 6.
                        ++feetUnseen;
                    } else {
                        EXPECT_EQ(cover, "") << where << " hides the hero at " << rise;
                    }
                }
            }
        }
    }
    // Enough spots must have been usable, or the checks above have looked at too little.
    EXPECT_GT(placements, 250);
    EXPECT_LT(feetUnseen, placements / 50);

    // A whole turn with Q beside each beach palm never takes the camera into the hero for a single frame.
    for (const char* palm : {"palm1", "palm2", "palm3", "palm4"}) {
        standAt(player.object(palm).position() + Vec3(1.5F, 1.5F, 1.5F));
        hero.wait(1);
        player.key("q", true);
        // Nor does the palm hide his cap or his feet, but for a frame as its crown comes between, before the camera
        // has seen it there.
        int hiddenFrames = 0;
        for (int frame = 0; frame < 200; ++frame) {
            harness.frame();
            ASSERT_GT(glm::distance(lens.position(), hero.position()), 4.5F) << "turning by " << palm;
            const bool hidden = std::ranges::any_of(std::array{-0.8F, 0.F, 0.9F}, [&](float rise) {
                return !solidBetween(hero.position() + Vec3(0, rise, 0), lens.position()).empty();
            });
            hiddenFrames += hidden ? 1 : 0;
        }
        EXPECT_LE(hiddenFrames, 2) << "turning by " << palm;
        player.key("q", false);
    }
}

TEST_F(Hero, EveryHintShowsClearOfTheHudAndTheHeroInEveryWindow) {
    auto& interface = player.service<Interface>();
    const std::tuple<const char*, int, int> windows[] = {{"English", 360, 640},   {"English", 540, 960},
                                                         {"English", 1080, 1920}, {"English", 960, 540},
                                                         {"Spanish", 540, 960},   {"Spanish", 1920, 1080}};
    for (const auto& [language, width, height] : windows) {
        // Set in the preferences as well as in the running table, so that the scene loaded next
        // starts in the same language.
        player.service<Preferences>().setText("language", language);
        player.service<Lang>().setLanguage(language);
        player.scene().load("_Adventure1");
        hero.wait(0.2);
        clearMonsters();
        const Camera& camera = player.get<Camera>("lens");
        harness.run(fmt::format("size {} {}", width, height));
        const Area screen{{0, 0}, player.service<Screen>().size};
        for (const auto& sign : player.scene().findAllByType<DemoTextFade>()) {
            standAt(sign->object().position() + Vec3(1, 2, -1));
            hero.wait(0.5);
            const std::string where =
                fmt::format("{} in {} by {}, in {}", sign->object().name(), width, height, language);
            std::vector<Ref<Label>> boards;
            for (const auto& label : player.scene().findAllByType<Label>()) {
                if (signOf(*label) == sign) boards.push_back(label);
            }
            ASSERT_EQ(boards.size(), 1U) << where;
            const Area board = interface.screenArea(boards.front()->object());
            const Vec2 room = boards.front()->object().get<Box>()->size();
            const Vec2 text = boards.front()->layoutIn(room).extent;
            EXPECT_TRUE(text.x <= room.x && text.y <= room.y) << where << ": the text outgrows its board";
            // Cutting the board to the screen changes nothing only if it lies wholly inside.
            EXPECT_EQ(board.within(screen), board) << where << " leaves the screen";
            for (const auto& part : hudParts(player.object("hud"))) {
                EXPECT_FALSE(board.overlaps(interface.screenArea(*part))) << where << " covers " << part->name();
            }
            for (const float rise : {-0.8F, 0.F, 0.9F}) {
                const Vec3 seen = camera.toScreen(hero.position() + Vec3(0, rise, 0));
                EXPECT_FALSE(board.contains({seen.x, seen.y})) << where << " covers the hero";
            }
        }
    }
}

TEST_F(Hero, OneHintAtATimeOnTheWayPastTheFirstSigns) {
    const auto shownHints = [&] {
        return std::ranges::count_if(player.scene().findAllByType<Label>(),
                                     [](const auto& label) { return bool(signOf(*label)); });
    };
    clearMonsters();
    for (const Vec2& point : {Vec2(-1.5F, 1), Vec2(-2, 9), Vec2(3.5F, 12), Vec2(3.5F, 17), Vec2(6.5F, 27)}) {
        for (int frame = 0; hero.steerTo({point.x, 0, point.y}) > 0.9F; ++frame) {
            ASSERT_LT(frame, 600) << "stuck on the way to " << point.x << ", " << point.y;
            harness.frame();
            // None at all is allowed between two signs; two at once are not.
            ASSERT_LE(shownHints(), 1) << "at " << hero.position().x << ", " << hero.position().z;
        }
    }
}

}  // namespace
}  // namespace korvane
