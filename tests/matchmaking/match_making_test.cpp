/*
 * Runs whole clients against one harness and checks how they find each other, what leaving costs,
 * and how an object moves on the other player's screen. Players come in through a helper that
 * fixes their trophies on the server before they log in, and most battles start with both sides
 * searching in the same frame. The tests then compare what each client shows with what the
 * server's accounts hold. Time passes only as the harness runs frames or waits, so a check placed
 * before the needed wait would see the old state.
 */
#include <gmock/gmock.h>

#include "account/preference_keys.h"
#include "battle/battle.h"
#include "battle/random_match.h"
#include "engine/content/content_store.h"
#include "platform/dialogs.h"
#include "platform/preferences.h"
#include "platform/rooms/rooms.h"
#include "support/players.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;
using testing::IsEmpty;

class MatchMaking : public testing::Test {
protected:
    // The account is changed behind the client's back, so the second login is what brings the
    // trophies to the client. The delay is set after signing up and applies from that login on.
    Player& arrive(const std::string& name, int trophies) {
        Player& player = signUp(harness, name);
        EXPECT_TRUE(harness.server().changeAccount(name, [&](auto& account) { account.trophies = trophies; }));
        player.line->delay = 50ms;
        return closeLevelUp(logInAgain(player));
    }
    static RandomMatch& matchOf(const Player& player) { return *managerOf(player).get<RandomMatch>(); }
    int trophiesOf(const std::string& name) { return harness.server().account(name)->trophies; }

    /// Both press the button in the same frame.
    void fight(Player& red, Player& blue) {
        // No frame runs between the two calls, so neither search can have been answered when the
        // other begins.
        matchOf(red).createRoom();
        matchOf(blue).createRoom();
        harness.wait(2);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(red.scene().name(), "_Arena1");
        ASSERT_EQ(blue.scene().name(), "_Arena1");
    }

    Harness harness;
};

TEST_F(MatchMaking, PlayersOfOneArenaMeetAndAnyOtherWaitsUntilCancelling) {
    Player &ann = arrive("Ann", 400), &bob = arrive("Bob", 30), &cid = arrive("Cid", 401);
    // Cid searches first and is still passed over: 400 trophies belong to the arena of 30, and 401
    // no longer do.
    cid.tap("btn_battle");
    harness.wait(1);
    fight(ann, bob);
    EXPECT_EQ(stateOf(ann).myside, "red");
    EXPECT_EQ(stateOf(bob).myside, "blue");
    EXPECT_EQ(managerOf(ann).battle.enTP, 30);
    EXPECT_EQ(managerOf(bob).battle.enTP, 400);

    EXPECT_TRUE(cid.service<Rooms>().inRoom());
    cid.tap("btn_cancel_search");
    EXPECT_FALSE(cid.shown("battleMessage"));
    Player& dot = arrive("Dot", 800);
    // Dot's search finds no one once Cid has cancelled, so both stay in the menu.
    matchOf(dot).createRoom();
    harness.wait(2);
    EXPECT_EQ(cid.scene().name(), scenes::menu);
    EXPECT_EQ(dot.scene().name(), scenes::menu);
}

TEST_F(MatchMaking, ALeaverPaysUnlessPoorOrTheBattleIsDecided) {
    const struct {
        std::string leaver;
        int trophies;
        bool decided;
        // Leaving costs 24 trophies: 25 become 1, while a player with only 24 keeps them all. A
        // decided battle costs nothing.
        int left;
    } cases[] = {{"Rich", 25, false, 1}, {"Poor", 24, false, 24}, {"Done", 100, true, 100}};

    Player& ann = arrive("Ann", 0);
    for (const auto& [leaver, trophies, decided, left] : cases) {
        fight(arrive(leaver, trophies), logInAgain(ann));
        // Set on Ann's client, since the one who stays settles the leaver's loss.
        managerOf(ann).battle.evaluatedBattle = decided;
        harness.quit();
        harness.wait(1);
        EXPECT_EQ(trophiesOf(leaver), left) << leaver;
        EXPECT_EQ(ann.shown("plLeft"), !decided) << leaver;
    }
}

TEST_F(MatchMaking, FriendsMeetInTheHostsArenaAndMayLeaveForFree) {
    Player &ann = arrive("Ann", 900), &bob = arrive("Bob", 100);
    // No room of that name exists yet, so Bob must end up neither connected nor marked as
    // friendly.
    matchOf(bob).answerInvite("4711");
    harness.wait(1);
    EXPECT_FALSE(bob.service<Rooms>().isConnected() || stateOf(bob).isFriendly);
    bob.tap("btn_close_no_friendly");

    matchOf(ann).createFBRoom("4711");
    harness.wait(1);
    matchOf(bob).answerInvite("4711");
    harness.wait(2);
    // Ann's 900 trophies choose the arena; Bob's 100 would have led him to the first.
    EXPECT_EQ(ann.scene().name(), "_Arena3");
    EXPECT_EQ(bob.scene().name(), "_Arena3");
    EXPECT_EQ(managerOf(bob).battle.enTP, 900);

    // Recording has to begin before Ann leaves, or a post charging her could be missed.
    const PostedForms posted(bob);
    managerOf(ann).OnLeftRoom();
    bob.untilShown("plLeft");
    EXPECT_THAT(posted.to(managerOf(bob).addresses.uUpdateTPEN), IsEmpty());
}

TEST_F(MatchMaking, WhoeverLosesTheRelayIsToldAndRestarts) {
    Player &ann = arrive("Ann", 50), &bob = arrive("Bob", 50);
    fight(ann, bob);
    ann.line->cut = true;
    harness.wait(11);
    EXPECT_TRUE(bob.shown("plLeft"));
    EXPECT_EQ(ann.service<Dialogs>().waiting().at(0).title, "Connection Error");
    ann.tap("btn_alert1");
    // The cut line counts as leaving, so 50 - 24 = 26 remain.
    EXPECT_EQ(stateOf(untilLoggedIn(ann)).tp, 26);
}

TEST_F(MatchMaking, ACopyStaysWhereItWasCreatedThenGlidesAfterItsOwnerAndJumpsWhereItJumps) {
    Player &ann = arrive("Ann", 0), &bob = arrive("Bob", 0);
    fight(ann, bob);
    const auto glider = Data::parse("glider: {RoomView: {creatable: true}, NetworkMovement: {}}", "test");
    ann.app().content().addDefinitions("templates", glider);
    const Vec3 start{10, 0, 20}, end{12, 0, 20};
    Object& owned = ann.service<Rooms>().create(ann.scene().templateNamed("glider"), start);
    bob.untilShown("glider(Clone)");
    const Object& copy = bob.object("glider(Clone)");
    for (int frame = 0; frame < 20; ++frame, harness.frame()) ASSERT_EQ(copy.position(), start);

    owned.setPosition(end);
    owned.setRotation(euler({0, 90, 0}));
    harness.until([&] { return copy.position() != start; }, "the stream", 1);
    // The first step covers 0.1 of the 2 units between start and end, which shows a glide and not
    // a jump.
    EXPECT_FLOAT_EQ(copy.position().x, 10.1F);
    harness.wait(3);
    EXPECT_LT(copy.distanceTo(owned), 0.05);
    EXPECT_NEAR(heading(copy.rotation()), 90, 0.5);
    EXPECT_EQ(owned.position(), end);

    // Further than any troop walks between two streams: put there, not walked.
    const Vec3 far{22, 0, 20};
    owned.setPosition(far);
    // The distance starts near 10, so this ends at the first movement. A glide would still be
    // almost 9 away then, but a jump is already there.
    harness.until([&] { return copy.distanceTo(owned) < 9; }, "the stream", 1);
    EXPECT_LT(copy.distanceTo(owned), 0.05);
}

TEST_F(MatchMaking, TrainingNeedsNoRelayAndAGuestsNameIsNotStored) {
    Player& guest = harness.player("guest");
    guest.untilShown("nameInput");
    EXPECT_THAT(guest.service<Rooms>().playerName(), testing::StartsWith("Guest"));
    EXPECT_THAT(guest.service<Preferences>().text(preference::playerName), IsEmpty());

    Player& ann = arrive("Ann", 0);
    ann.tap("btn_training");
    ann.untilScene(scenes::training);
    EXPECT_TRUE(stateOf(ann).isTraining && ann.service<Rooms>().isMaster());
    // Ann has logged in by now, so this line carries the relay's traffic and not the backend's.
    EXPECT_EQ(ann.line->bytesSent, 0U);
}

}  // namespace
}  // namespace korvane
