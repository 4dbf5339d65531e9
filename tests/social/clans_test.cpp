/*
 * Checks founding, joining, leaving and the member card against the real backend. Refusals are
 * provoked both in the client, by changing its coins or a label, and behind it, by a wrong
 * address, a peer that refuses connections or a clan that has ended. Afterwards the tests look for
 * traces in the page, the manager and the preferences, and log in again where the stored state
 * matters.
 */
#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "platform/preferences.h"
#include "social/clan_players.h"
#include "social/guest_profile.h"
#include "social/records.h"

namespace korvane {
namespace {

using Clans = ClanPlayers;
using testing::ElementsAre;
using testing::HasSubstr;

std::string_view spriteOf(const Player& player, std::string_view name) {
    return player.get<Picture>(name).sprite().name();
}

TEST(Records, OnlyWholeEndedOnesCount) {
    // A full stop ends a record and commas part its fields, which lose their outer blanks. "short"
    // has fewer than the two fields required, "c,d,e" may have more, and "f,g" is dropped because
    // nothing ends it.
    EXPECT_THAT(parseRecords("a, b .short.c,d,e.f,g", 2),
                ElementsAre(ElementsAre("a", "b"), ElementsAre("c", "d", "e")));
    EXPECT_THAT(parseRecords("", 1), testing::IsEmpty());
}

TEST_F(Clans, FoundingCostsCoinsAndLastsToTheNextLogin) {
    Player& ana = arrive("ana", [](auto& account) { account.coins = 1250; });
    ana.tap("btn_new_clan");
    ana.tap("btn_badge_next");
    ana.tap("btn_badge_next");
    submitForm(ana, "Owls");
    EXPECT_EQ(closeMessage(ana), "Clan Succesfully Created!");
    EXPECT_EQ(ana.service<Preferences>().text("clanname"), "Owls");

    // The first pass sees the page right after the founding, the second after a fresh login; both
    // must show 1250 - 1000 = 250 coins.
    for (int login = 0; login < 2; ++login) {
        EXPECT_FALSE(ana.shown("tabCreate") || ana.shown("clanFormDialog"));
        EXPECT_EQ(ana.text("clanTitle"), "Owls");
        EXPECT_EQ(spriteOf(ana, "ownBadge"), "badge-oak");
        EXPECT_EQ(ana.text("coin_Text"), "250");
        logInAgain(ana);
    }
    // Logging in alone does not start the chat, even for a member.
    EXPECT_EQ(ana.field("clanchat", "started"), "false") << "until she turns to the page";
    untilOnline(turnToClan(ana));
}

TEST_F(Clans, AFoundingThatDoesNotHappenSaysWhyAndCostsNothing) {
    found("ana", "Owls");
    Player& bob = arrive("bob", [](auto& account) { account.coins = 999; });
    bob.tap("btn_new_clan");
    EXPECT_FALSE(bob.get<Button>("Create").interactable);

    // Raised in the client alone, so that the form can be sent; the account at the backend keeps
    // its 999.
    managerOf(bob).Coins = 1000;
    // Without a slogan the form is not sent, and no message appears.
    submitForm(bob, "Foxes", "");
    EXPECT_FALSE(bob.shown("clanmsg"));
    // Names that differ only in case count as the same.
    submitForm(bob, "OWLS");
    EXPECT_EQ(closeMessage(bob), "That Clan Name is already taken!");
    // A clan of this name would have the channel "#Owlsrequests", which already carries the
    // requests of the Owls.
    submitForm(bob, "Owlsrequests");
    EXPECT_THAT(closeMessage(bob), HasSubstr("does not end in"));
    // An address the backend does not serve stands for a founding that fails on the way.
    managerOf(bob).addresses.uCreateclan = "/nowhere";
    submitForm(bob, "Foxes");
    EXPECT_THAT(closeMessage(bob), HasSubstr("could not be created"));
    // None of the refusals may have taken coins from the client's count.
    EXPECT_EQ(managerOf(bob).Coins, 1000);

    managerOf(bob).Coins = 999;
    submitForm(bob, "Foxes");
    EXPECT_EQ(closeMessage(bob), "Not enough Coins! You need 1000 Coins");
    EXPECT_TRUE(bob.shown("tabCreate"));
    EXPECT_EQ(managerOf(bob).playerEntries.clanName, "");
}

TEST_F(Clans, AJoinThatCannotHappenChangesNothing) {
    Player& ana = found("ana", "Owls");
    openSearch(ana);
    ana.tap("btn_join");
    EXPECT_EQ(ana.text("popUpText"), "You are in a clan already!");
    ana.tap("btn_close_clan_search");

    Player& bob = arrive("bob");
    openSearch(bob);
    // The client judges by the number in the list, so changing the label is enough to make the
    // clan look full.
    bob.get<Label>("members").setText("50");
    bob.tap("btn_join");
    EXPECT_EQ(bob.text("popUpText"), "Clan is full already!");
    // The pop-up goes by itself within this time.
    harness.wait(5.1);
    EXPECT_FALSE(bob.shown("popUpText"));

    // The clan ends with its last member, while bob still has it in his list.
    leave(ana);
    // With 49 the client's own check passes, and the refusal has to come from the backend.
    bob.get<Label>("members").setText("49");
    bob.tap("btn_join");
    bob.untilShown("clanmsg");
    EXPECT_THAT(closeMessage(bob), HasSubstr("could not join"));
    EXPECT_TRUE(bob.shown("tabCreate"));
    EXPECT_EQ(managerOf(bob).playerEntries.clanName, "");
    EXPECT_FALSE(bob.service<Preferences>().has("main"));
}

TEST_F(Clans, LeavingCountsOnlyOnceTheBackendAgrees) {
    Player& ana = found("ana", "Owls");
    const ServerAddress home = ana.service<Http>().server();
    // Never told to listen, so each connection to its port is refused.
    const ScriptedPeer refusing;
    ana.service<Http>().setServer(ServerAddress::at(home.host, static_cast<std::uint16_t>(refusing.port)));
    leave(ana);
    EXPECT_THAT(closeMessage(ana), HasSubstr("could not leave"));
    EXPECT_EQ(ana.text("clanMemberList/status"), "The list could not be loaded.");
    // As the leaving did not happen, she must still be in the clan's chat.
    EXPECT_TRUE(chatOf(ana).online());

    // With the real address back, the same steps succeed, and the fresh login shows that the
    // backend has let her go.
    ana.service<Http>().setServer(home);
    leave(ana);
    EXPECT_TRUE(ana.shown("tabCreate") && !ana.shown("clanHome") && !ana.shown("clanMembersDialog"));
    EXPECT_EQ(managerOf(logInAgain(ana)).playerEntries.clanName, "");
}

TEST_F(Clans, AMembersCardShowsThatMemberAlone) {
    Player& ana = found("ana", "Owls");
    Player& bob = join(arrive("bob", [](auto& account) {
        account.trophies = 9000;
        account.wins = 77;
    }));
    ana.tap("btn_clan_members");
    ana.untilShown("playerName");
    EXPECT_EQ(ana.scene().findAllByTag("playerRow").size(), 2U);

    ana.tap("member-row(Clone)");
    EXPECT_EQ(ana.text("guestName"), "bob");
    EXPECT_EQ(ana.text("guestWinsValue"), "77");
    EXPECT_EQ(ana.text("guestArenaTitle"), "ARENA 8");
    // Arenas count from one in the title and from zero in the list, so arena 8 is entry 7.
    EXPECT_EQ(spriteOf(ana, "guestArena"), managerOf(ana).battlePage.arenas.at(7).name());
    EXPECT_EQ(ana.text("guestHitPoints/king"),
              floatText(GameManager::getTowershp("tower_c_b", "hp", managerOf(bob).playerLevel)));
    EXPECT_FALSE(ana.shown("btn_friendly_battle"));

    // A profile with nothing but a name. Figures that depend on the player turn to "-" and the
    // arena is hidden, so nothing of bob's remains; the range is the same for everybody and stays.
    ana.get<guestProfile>("guestProfile").showProfile({.name = "cyd"});
    EXPECT_EQ(ana.text("guestWinsValue"), "-");
    EXPECT_EQ(ana.text("guestHitPoints/king"), "-");
    EXPECT_EQ(ana.text("guestRange/side"), "7.5");
    EXPECT_FALSE(ana.shown("guestArena"));
}

}  // namespace
}  // namespace korvane
