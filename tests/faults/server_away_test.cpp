/*
 * Stops the server under running clients, starts it again, and checks what the players are told
 * and what is kept. The usual path is stopServer, expectTold for the one alert, startServer, and
 * tryAgain, which answers the alert and waits for the login. Accounts are read through stored,
 * after the server is back. The last test does the same to a clan's chat, on another fixture.
 */
#include "battle/hud/battle_clock.h"
#include "platform/dialogs.h"
#include "platform/wire/room_messages.h"
#include "social/clan_players.h"
#include "support/battles.h"

namespace korvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto connectionError = "Connection Error";

std::vector<std::string> alertsOf(const Player& player) {
    std::vector<std::string> titles;
    for (const Alert& alert : player.service<Dialogs>().waiting()) titles.push_back(alert.title);
    return titles;
}

void expectTold(Player& player, const std::string& title = connectionError) {
    // A lost connection may be noticed only after a long silence, so the limit is twice the
    // longest one. The extra second gives a second alert time to appear, and ElementsAre then
    // accepts exactly one.
    player.harness.until([&] { return player.shown("alert"); }, "an alert", 2 * wire::longestSilence.count());
    player.harness.wait(1);
    EXPECT_THAT(alertsOf(player), ElementsAre(title));
}

Player& tryAgain(Player& player) {
    // The alert must already be showing, so callers go through expectTold first.
    player.tap("btn_alert1");
    untilLoggedIn(player);
    EXPECT_THAT(alertsOf(player), IsEmpty());
    return player;
}

class ServerAway : public testing::Test {
protected:
    Duel startDuel() {
        Player& ana = signUp(harness, "Ana");
        return Duel::between(ana, signUp(harness, "Bob"));
    }
    server::Account stored(std::string_view name) const { return harness.server().account(name).value(); }

    Harness harness;
};

TEST_F(ServerAway, AReturningPlayerRetriesAtTheTitleAndAtTheLogin) {
    signUp(harness, "Ana");
    harness.quit();
    harness.stopServer();
    Player& ana = harness.player("Ana");
    expectTold(ana, "Attention");
    ana.tap("btn_alert1");
    expectTold(ana, "Attention");

    harness.startServer();
    ana.tap("btn_alert1");
    // Long enough to get past the title, so that the next stop hits the login and brings the other
    // alert.
    harness.wait(1);
    harness.stopServer();
    expectTold(ana);
    harness.startServer();
    EXPECT_EQ(tryAgain(ana).text("coin_Text"), "100");
}

TEST_F(ServerAway, ABattleThatCannotBeginIsToldOnce) {
    Player& ana = signUp(harness, "Ana");
    harness.stopServer();
    ana.tap("btn_battle");
    expectTold(ana);
    harness.startServer();
    EXPECT_EQ(tryAgain(ana).text("coin_Text"), "100");
}

TEST_F(ServerAway, SavesWaitInViewWhileThePlayerPlaysOnAndArriveOnceTheServerIsBack) {
    Player& ana = signUp(harness, "Ana");
    changeAccount(ana, [](server::Account& account) { account.chests[0] = rules::ChestKind::Normal; });
    harness.stopServer();
    // The price is taken off on the screen at once, from 100 to 80, while the save itself has to
    // wait.
    harness.script("tap nav_shop\nwait 1\ntap btn_buy2\nexpect 80 text coin_Text\nwait 3");
    EXPECT_TRUE(ana.shown("savesWaiting"));
    harness.script("tap nav_battle\nwait 1\ntap chestUnlockA\ntap btn_start_unlock\nwait 1");
    EXPECT_THAT(alertsOf(ana), IsEmpty());

    harness.startServer();
    // Real saves are repeated after growing pauses, so the wait has to outlast the longest of
    // them.
    harness.wait(40);
    EXPECT_FALSE(ana.shown("savesWaiting"));
    EXPECT_EQ(stored("Ana").coins, 80);
    EXPECT_EQ(stored("Ana").unlockingSlot, 0);
    EXPECT_EQ(logInAgain(ana).text("coin_Text"), "80");
}

TEST_F(ServerAway, ABattleEndsWithNoResultAndTheNextOneStarts) {
    const auto [red, blue] = startDuel();
    // One fallen blue tower puts red ahead without ending the battle.
    managerOf(red.player).markDead("tower_l_b");
    harness.stopServer();
    for (const Fighter& fighter : {red, blue}) expectTold(fighter.player);

    // Red leads, and could now post a win by the clock or by a shot that was still in the air.
    harness.startServer();
    // With 2 seconds left and 4 to wait, the clock runs out. The central tower then falls as well,
    // and neither may count as a win.
    red.player.get<timer>(names::clock).time = 2;
    harness.wait(4);
    managerOf(red.player).markDead("tower_c_b");
    harness.wait(1);
    EXPECT_FALSE(red.player.shown("winMessage"));
    EXPECT_EQ(stored("Ana").wins, 0);

    EXPECT_EQ(stateOf(tryAgain(red.player)).tp, 0);
    EXPECT_FALSE(stored("Ana").chests[0]);
    EXPECT_FALSE(Duel::between(red.player, tryAgain(blue.player)).red.decided());
}

TEST_F(ServerAway, AResultThatCouldNotBeSavedIsKeptUntilTheServerIsBack) {
    const auto [red, blue] = startDuel();
    harness.stopServer();
    // Both clients see the central blue tower fall with no server to report to, so each has a
    // result that it cannot save.
    for (const Fighter& fighter : {red, blue}) managerOf(fighter.player).markDead("tower_c_b");
    harness.wait(15);
    for (const Fighter& fighter : {red, blue}) {
        EXPECT_THAT(alertsOf(fighter.player), IsEmpty());
        fighter.player.tap("btn_result_close");
        // The player hears of the trouble only on leaving the result, not during the 15 seconds
        // before.
        expectTold(fighter.player, "Attention");
    }

    harness.startServer();
    EXPECT_EQ(stateOf(tryAgain(red.player)).tp, 30);
    EXPECT_TRUE(stored("Ana").chests[0]);
    EXPECT_EQ(stored("Bob").wins, 0);
    EXPECT_EQ(stateOf(tryAgain(blue.player)).wins, 0);
}

using ServerAwayInChat = ClanPlayers;

TEST_F(ServerAwayInChat, TheClanIsToldAndTalksOnWithoutARestart) {
    Player& ana = found("ana", "Owls");
    Player& bob = join(arrive("bob"));
    for (Player* player : {&ana, &bob}) {
        player->expectError("Connect Failed");
        // Shortens the pause between attempts, and GoChat then connects anew, so the test need not
        // sit through the usual one.
        chatOf(*player).reconnectSeconds = 1;
        chatOf(*player).GoChat();
        untilOnline(*player);
    }

    harness.stopServer();
    EXPECT_TRUE(reads(ana, "Disconnected"));
    EXPECT_TRUE(reads(ana, "attempting reconnect"));
    EXPECT_TRUE(reads(bob, "Disconnected"));

    harness.startServer();
    untilOnline(bob);
    say(untilOnline(ana), "Still there?");
    EXPECT_TRUE(reads(bob, "Still there?"));
}

}  // namespace
}  // namespace korvane
