#include <gmock/gmock.h>

#include "account/preference_keys.h"
#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/preferences.h"
#include "rules/field_names.h"
#include "support/battles.h"
#include "support/players.h"
#include "units/tower.h"

namespace korvane {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

void open(Player& player, std::string_view button) {
    player.tap(button);
    player.harness.wait(0.6);
}

TEST(Achievements, PayOnceAndLightTheirRow) {
    Harness harness;
    Player& ana = signUp(harness, "Ana");
    GameManager& menu = managerOf(ana);
    for (int overlapping = 0; overlapping < 2; ++overlapping)
        menu.setMyAC(menu.strings(rules::field::teamPlayerAchievement), 10, 1);
    harness.wait(1);
    logInAgain(ana);
    managerOf(ana).setMyAC(managerOf(ana).strings(rules::field::teamPlayerAchievement), 10, 1);
    open(ana, "btn_achievements");

    EXPECT_EQ(ana.text("gem_Text"), "110");
    EXPECT_EQ(managerOf(ana).experience, 1);
    EXPECT_TRUE(ana.shown("teamPlayerAchiv/done") && !ana.shown("teamPlayerAchiv/reward"));
    EXPECT_TRUE(!ana.shown("gathererAchiv/done") && ana.shown("gathererAchiv/reward"));
}

TEST(Leaderboard, ListsThePlayersBestFirstAndOpensTheirCards) {
    Harness harness;
    for (const auto& [name, trophies] : {std::pair("Ana", 30), std::pair("Bob", 90)}) {
        Player& player = signUp(harness, name);
        stateOf(player).tp = trophies;
        managerOf(player).updateTP();
    }
    Player& ana = harness.player("Ana");
    open(ana, "btn_leaderboard");
    open(ana, "btn_leaderboard_close");
    open(ana, "btn_leaderboard");
    EXPECT_EQ(ana.object("rankedRows").childCount(), 2);
    EXPECT_EQ(ana.text("rankedRows/playerName"), "Bob");
    EXPECT_EQ(ana.text("rankedRows/trophies"), "90");

    open(ana, "rankedRows/ranked-row(Clone)");
    EXPECT_EQ(ana.text("guestName"), "Bob");
    EXPECT_FALSE(ana.shown("btn_friendly_battle"));
}

TEST(Friends, TwoLinkedPlayersFightAFriendlyBattle) {
    Harness harness;
    Player& bob = signUp(harness, "Bob");
    Player& ana = signUp(harness, "Ana");
    for (Player* player : {&bob, &ana}) {
        open(*player, "btn_friends");
        EXPECT_FALSE(player->shown("btn_accept_battle"));
        open(*player, "btn_link");
    }
    open(ana, "btn_link");
    EXPECT_EQ(ana.object("friendRows").childCount(), 1);
    EXPECT_FALSE(ana.get<Picture>("friendRows/portrait").sprite());  // The downloaded one shows.

    // The link and its button outlast the menu.
    open(logInAgain(bob), "btn_friends");
    EXPECT_EQ(bob.text("btn_link"), "Connected");
    EXPECT_EQ(bob.text("friendRows/playerName"), "Ana");

    open(ana, "friend-row(Clone)");
    open(ana, "btn_friendly_battle");
    bob.tap("btn_accept_battle");
    bob.untilScene("_Arena1");
    ana.untilScene("_Arena1");
    harness.wait(8);
    EXPECT_TRUE(stateOf(ana).isFriendly && stateOf(bob).isFriendly);
    fell(ana.get<towerL>("tower_c_b"));
    for (Player* player : {&bob, &ana}) player->untilShown("btn_result_close");
}

TEST(Friends, SharingShowsTheLinkAndStopsTheGameMeanwhile) {
    Harness harness;
    Player& ana = signUp(harness, "Ana");
    open(ana, "btn_friends");
    open(ana, "btn_share");
    EXPECT_THAT(ana.text("alertText"), EndsWith("/store/apps/details?id=korvane"));
    EXPECT_EQ(ana.app().clock().timeScale, 0);
    open(ana, "btn_alert1");
    EXPECT_EQ(ana.app().clock().timeScale, 1);

    open(ana, "btn_never_invite");
    open(logInAgain(ana), "btn_friends");
    EXPECT_FALSE(ana.shown("invitation"));
}

TEST(Ads, PayOnlyWhenWatchedToTheEnd) {
    Harness harness;
    Player& ana = signUp(harness, "Ana");
    open(ana, "btn_gifts");
    open(ana, "gemButton");
    harness.wait(4);
    open(ana, "btn_ad_skip");
    EXPECT_EQ(managerOf(ana).Gems, 100);
    EXPECT_FALSE(ana.get<Button>("gemButton").interactable);

    open(logInAgain(ana), "btn_gifts");
    for (const char* button : {"gemButton", "coinButton", "gemButton"}) {
        ana.tap(button);
        harness.wait(5.5);
    }
    logInAgain(ana);
    EXPECT_EQ(managerOf(ana).Gems, 102);
    EXPECT_THAT(managerOf(ana).Coins, testing::AllOf(testing::Gt(100), testing::Lt(150)));
}

TEST(RatingPrompt, ComesAtEveryFifthLoadUntilItIsRefused) {
    Harness harness;
    Player& ana = signUp(harness, "Ana");
    ana.service<Preferences>().setInteger(preference::neverRate, 0);
    ana.service<Preferences>().setInteger(preference::timesLaunched, 0);
    const auto loadsUntilPrompt = [&] {
        int loads = 0;
        for (; loads < 7 && ana.service<Dialogs>().waiting().empty(); ++loads) logInAgain(ana);
        harness.wait(0.5);
        return loads;
    };

    EXPECT_EQ(loadsUntilPrompt(), 5);
    ana.tap("btn_alert1");
    EXPECT_THAT(ana.service<Device>().openedAddresses(), ElementsAre(EndsWith("/store/apps/details?id=korvane")));
    EXPECT_EQ(loadsUntilPrompt(), 1);
    ana.tap("btn_alert2");
    EXPECT_EQ(loadsUntilPrompt(), 5);
    ana.tap("btn_alert3");
    EXPECT_EQ(loadsUntilPrompt(), 7);
}

}  // namespace
}  // namespace korvane
