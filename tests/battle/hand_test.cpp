/*
 * Plays training battles through the player's own controls and checks the hand of cards: dealing,
 * placing, selecting, the ground that is open to a card, and what shares the screen with it. Tests
 * built on the fixture mostly put a chosen card in slot 1 and fill the mana slider, then place the
 * card directly or press and release at the point on screen that belongs to a field position.
 * Results are read back from the scene as units, tags, label texts and enabled views.
 */
#include <set>

#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/hand/hand_button.h"
#include "engine/render/model_view.h"
#include "engine/scene/screen.h"
#include "engine/ui/interface.h"
#include "engine/ui/slider.h"
#include "support/battles.h"

namespace korvane {
namespace {

class Hand : public testing::Test {
protected:
    void setMana(float amount) { player.get<Slider>("Slider").setValue(amount); }
    /// In the first slot, with all the mana for it.
    void hold(std::string_view key) {
        // Writes the card into the slot itself, so a test does not depend on what the shuffle has
        // dealt.
        fighter.handButton(1).get<Troop>()->show(player.scene().templateNamed(key));
        setMana(10);
    }
    bool plays(std::string_view key, Vec2 place) {
        hold(key);
        return fighter.place(1, place);
    }
    void tapField(Vec2 place) {
        player.point(fighter.onScreen(place), true);
        player.point(fighter.onScreen(place), false);
    }

    // Members are built in this order: fighter needs the harness, and player refers into fighter,
    // so neither line may move up.
    Harness harness;
    Fighter fighter = Fighter::inTraining(harness);
    Player& player = fighter.player;
};

TEST_F(Hand, ThePreviewTakesThePlayedSlotAndCardsReturnAfterFourMore) {
    std::vector<std::string> played;
    for (int turn = 0; turn < 6; ++turn) {
        // Read before the play, because placing the card moves the queue on and nextCard then
        // shows the one after.
        const TemplateRef preview = player.get<Troop>("nextCard").troop;
        played.push_back(fighter.card(2).name());
        setMana(10);

        ASSERT_TRUE(fighter.place(2, {-8, -12}));
        EXPECT_EQ(fighter.card(2), preview);
    }
    // Turn 1 plays card A, turns 2 to 5 play the four cards that were waiting, and turn 6 finds A
    // in the slot again: six plays, five names.
    EXPECT_EQ(std::set(played.begin(), played.end()).size(), 5U);
    EXPECT_EQ(played.back(), played.front());
}

TEST(Shuffle, DealsDifferentHandsAndThePreviewFollows) {
    Harness harness;
    std::set<std::string> firstCards;
    for (const char* id : {"a", "b", "c", "d", "e", "f"}) {
        const Fighter fighter(harness.player(id, scenes::training));
        harness.wait(0.1);
        firstCards.insert(fighter.card(1).name());
        const Object& queue = fighter.player.object("hold");
        ASSERT_EQ(queue.childCount(), 4);
        // The queue holds four cards and is dealt from its end, so the preview has to match child
        // 3, not child 0.
        EXPECT_EQ(fighter.player.get<Troop>("nextCard").troop, queue.child(3)->get<Troop>()->troop);
    }
    EXPECT_GT(firstCards.size(), 1U);
}

TEST_F(Hand, TroopsKeepToOwnGroundAndSpellsGoAnywhere) {
    // The order of the rows matters at the end: the cannon played at {-6, -16} still stands there,
    // so the ogre in the last row is refused on the same spot. Rows with {16, -27} show ground
    // that refuses an ogre but takes a fireball.
    const struct {
        const char* key;
        Vec2 place;
        bool allowed;
    } cases[] = {
        {"cardOgre", {27, -43}, true},      {"cardOgre", {0, -4}, true},        {"cardOgre", {0, 10}, false},
        {"cardOgre", {0, -1}, false},       {"cardOgre", {16, -27}, false},     {"cardFireBall", {16, 27}, true},
        {"cardFireBall", {0, -1}, true},    {"cardFireBall", {16, -27}, true},  {"cardFireBall", {0, 46}, false},
        {"cardTumbleWeed", {0, 10}, false}, {"cardTumbleWeed", {8, -10}, true}, {"cardCannon", {-6, -16}, true},
        {"cardOgre", {-6, -16}, false},
    };
    for (const auto& [key, place, allowed] : cases) {
        EXPECT_EQ(plays(key, place), allowed) << key << " at " << place.x << ", " << place.y;
        // Refused plays have to clear their ghost as well as accepted ones, so the check runs for
        // both, one frame later.
        harness.frame();
        EXPECT_FALSE(player.scene().findByTag(tags::ghost));
    }
}

TEST_F(Hand, ACardStaysSelectedUntilItsManaIsThere) {
    hold("cardOgre");
    // Comes after hold, which has just set the mana to 10. The ogre costs 5, so 4 is one short.
    setMana(4);
    player.tap(fighter.handButton(1).name());
    tapField({4, -10});
    EXPECT_TRUE(fighter.units().empty());

    setMana(5);
    // No second tap on the card: the refused tap must have left it selected for this one to play
    // it. The 5 mana then pay for it exactly and leave 0.
    tapField({4, -10});
    EXPECT_EQ(fighter.units().size(), 1U);
    EXPECT_EQ(player.text("amountMana"), "0");
    EXPECT_FALSE(managerOf(player).battle.selectedCard);
}

TEST_F(Hand, TheGhostSnapsButTheCardLandsUnderTheFinger) {
    hold("cardOgre");
    const Vec2 finger = fighter.onScreen({5.9F, -14.1F});
    player.point(player.reach(fighter.handButton(1).name()), true);
    // A second press without a release is a drag. The ghost then stands at x 4, z -16, while the
    // finger is at 5.9, -14.1, and the card must use the finger's place.
    player.point(finger, true);
    EXPECT_LT(glm::distance(player.scene().findByTag(tags::ghost)->position(), Vec3(4, 0, -16)), 0.01F);

    player.point(finger, false);
    EXPECT_LT(glm::distance(player.object("cardOgre(Clone)").position(), Vec3(5.9F, 0, -14.1F)), 0.01F);
}

TEST_F(Hand, AnEmoteOverTheFieldPlaysNoCardAndShowsOneAtATime) {
    hold("cardOgre");
    player.tap(fighter.handButton(1).name());
    // The second emote is asked for while the first still plays, so the picture has to stay
    // emote-mad. Only after the wait does the same tap get through.
    harness.script("tap btn_emotes\ntap btn_emote_mad\ntap btn_emotes\ntap btn_emote_cry");
    EXPECT_TRUE(fighter.units().empty());
    EXPECT_EQ(player.field("Picture", "sprite", "emote"), "emote-mad");

    harness.script("wait 3\nexpect false get emote playing\ntap btn_emotes\ntap btn_emote_cry");
    EXPECT_EQ(player.field("Picture", "sprite", "emote"), "emote-cry");
}

TEST_F(Hand, AFallenSideTowerOpensItsLaneAlone) {
    // This tower guards the lane at positive x. Its fall opens {16, 0} and {8, 20}, while {-16,
    // 12} in the other lane stays shut.
    fell(fighter.tower("tower_l_r"));
    EXPECT_EQ(player.text("crowns-blue"), "1");
    EXPECT_FALSE(plays("cardOgre", {-16, 12}));
    EXPECT_FALSE(plays("cardOgre", {16, 32}));
    EXPECT_TRUE(player.get<ModelView>("forbidden-blue/left").enabled());
    EXPECT_FALSE(player.get<ModelView>("forbidden-blue/right").enabled());

    EXPECT_TRUE(plays("cardOgre", {16, 0}));
    EXPECT_TRUE(plays("cardOgre", {8, 20}));
    EXPECT_EQ(fighter.units().size(), 2U) << "three open areas still play one card a release";
}

TEST_F(Hand, TheWholeFieldShowsInEveryWindowShape) {
    for (const Vec2& size : {Vec2(540, 960), Vec2(432, 960), Vec2(768, 1024), Vec2(1280, 720)}) {
        player.service<Screen>().size = size;
        harness.frame();
        for (const Vec2& corner : {Vec2(-28, -44), Vec2(28, -44), Vec2(-28, 44), Vec2(28, 44)}) {
            const Vec2 point = fighter.onScreen(corner);
            // Clamping leaves a point as it was only if it lies inside the window, so equality
            // means that the corner is visible.
            EXPECT_EQ(glm::clamp(point, Vec2(0), size), point) << size.x;
            EXPECT_FALSE(player.service<Interface>().objectAt(point)) << size.x;
        }
        // One unit in from the corner, to show that the edge of the field can be played on and not
        // only seen.
        EXPECT_TRUE(plays("cardArchers", {-27, -43})) << size.x;
    }
}

}  // namespace
}  // namespace korvane
