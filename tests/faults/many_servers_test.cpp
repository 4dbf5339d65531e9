/*
 * Runs whole game clients against three servers that share one PostgreSQL, and checks that
 * battles, friendships, accounts, clan chat and donations work across them. Each test signs its
 * players up at servers chosen by index and drives them by taps, then reads the outcome from a
 * client's screen or from a server's copy of the account. The clan tests go through arrive, then
 * found or join, then untilLinked, because a line said before the chat servers have linked may not
 * reach everyone. Without a database address the fixture skips its tests.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "control/global_control.h"
#include "engine/ui/label.h"
#include "platform/games/games_service.h"
#include "platform/http/http.h"
#include "social/chat/clan_chat.h"
#include "support/one_game.h"
#include "support/players.h"
#include "support/postgres.h"
#include "support/tcp_helpers.h"

namespace korvane {
namespace {

using testing::Contains;
using testing::Not;

/// Whole clients spread over three servers of one game on one PostgreSQL.
class ManyServers : public testing::Test {
protected:
    static constexpr int serverCount = 3;

    void SetUp() override {
        // The skip leaves SetUp at once and keeps the test body from running, so no test reaches
        // into the empty harness.
        if (url.empty()) GTEST_SKIP() << "servers share only a PostgreSQL (see tools/with-postgres)";
        // A fatal failure inside start returns from start alone. The macro makes SetUp return as
        // well, before servers[0] is read below.
        ASSERT_NO_FATAL_FAILURE(game.start(serverCount, url, serverLog));
        harness.emplace(Harness::Options{.folder = folder.path(),
                                         .server = servers[0]->address(),
                                         .otherServers = {servers[1]->address(), servers[2]->address()}});
    }

    /// A new device whose game knows that server first, and the others after it.
    Player& deviceAt(int at, const std::string& id) {
        // The address of every server is read here, so a test that destroys one must create its
        // players first. The others keep ascending order: for at = 1 they are servers 0 and 2, and
        // for at = 0 they are 1 and 2, which is why a client of server 0 is expected at server 1
        // once its own is gone.
        return harness->player(id, {}, [&](Player& starting) {
            std::vector<ServerAddress> others;
            for (int index = 0; index < serverCount; ++index) {
                if (index != at) others.push_back(servers[index]->address());
            }
            starting.service<Http>().setServer(servers[at]->address());
            starting.service<Http>().carryOnAt(std::move(others));
            starting.service<Preferences>().setInteger(preference::neverRate, 1);
        });
    }
    /// A new player on a new device at that server, at the menu.
    Player& signUpAt(int at, const std::string& name) {
        Player& player = deviceAt(at, name);
        player.untilShown("nameInput");
        player.type("nameInput", name);
        player.tap("btn_signup");
        return untilLoggedIn(player);
    }
    // The servers are told apart by HTTP port, so this shows which one the client uses now, not
    // where it signed up.
    int portOf(const Player& player) const { return player.service<Http>().server().httpPort; }

    /// Turned to the clan page, with coins to found one and archers to give.
    Player& arrive(int at, const std::string& name) {
        Player& player = signUpAt(at, name);
        // The account is changed at the server, behind the client's back, so the player logs in
        // again before going to the clan page.
        EXPECT_TRUE(servers[at]->changeAccount(name, [](server::Account& account) {
            account.coins = 1000;
            account.cards[archers()].count = 5;
        }));
        closeLevelUp(logInAgain(player));
        player.tap("nav_clan");
        harness->wait(0.8);
        return player;
    }
    Player& found(Player& player, const std::string& clan) {
        player.tap("btn_new_clan");
        player.type("clanFormName", clan);
        player.type("clanFormSlogan", "We fly by night");
        player.tap("Create");
        harness->wait(0.1);
        // A level-up window may lie over the message, so it is closed before the button is tapped.
        closeLevelUp(player).tap("btn_clanmsg_ok");
        EXPECT_TRUE(online(player));
        return player;
    }
    Player& join(Player& player) {
        player.tap("btn_find_clan");
        // The list of clans has to arrive before there is a button to tap. The tests call this
        // while a single clan exists, so there is no choice to make between several.
        player.untilShown("btn_join");
        player.tap("btn_join");
        player.untilShown("clanHome");
        closeLevelUp(player);
        EXPECT_TRUE(online(player));
        return player;
    }
    static void leave(Player& player) {
        player.tap("btn_clan_members");
        player.tap("btn_leave_clan");
        player.tap("btn_leave_confirm");
        player.harness.wait(0.1);
    }
    static void say(Player& player, const std::string& line) {
        player.type("chatInput", line);
        player.tap("btn_chat_send");
    }
    /// Until the chat servers have linked, a line reaches only those at the speaker's own.
    bool untilLinked(Player& speaker, const std::vector<Player*>& listeners) {
        // The first line goes out on the first pass, because nextLine starts at the present
        // moment, and later ones follow a second apart. The number keeps an old line from
        // counting: once "linked 3" is said, a listener who has read only "linked 2" no longer
        // meets the condition.
        int attempt = 0;
        auto nextLine = std::chrono::steady_clock::now();
        return comesTrue([&] {
            if (std::chrono::steady_clock::now() >= nextLine) {
                nextLine += std::chrono::seconds(1);
                say(speaker, fmt::format("linked {}", ++attempt));
            }
            return std::ranges::all_of(listeners, [&](const Player* listener) {
                return attempt > 0 && hasRead(*listener, fmt::format("linked {}", attempt));
            });
        });
    }
    // Gives the position of the card in the catalogue, which is also its index in an account's
    // cards. A catalogue without that card throws here.
    static int archers() { return rules::Catalogue::load().indexOf("cardArchers").value(); }

    /// Real time passes for the chat, whatever the game's clock does.
    bool comesTrue(const std::function<bool()>& condition) {
        // Each try runs a frame first, so that the clients can take in what has arrived before the
        // condition looks at them.
        return eventually([&] {
            harness->frame();
            return condition();
        });
    }
    bool online(const Player& player) {
        return comesTrue([&] { return player.get<clanchat>("clanChat").online(); });
    }
    // Looks at the lines on the screen now, without waiting, and matches any part of a line. A
    // check that something was not read therefore needs a later line that has already arrived.
    static bool hasRead(const Player& player, const std::string& part) {
        const auto lines = player.scene().findAll("chatLine");
        return std::ranges::any_of(lines, [&](const auto& line) {
            return line->template get<Label>()->text().find(part) != std::string::npos;
        });
    }
    bool reads(const Player& player, const std::string& part) {
        return comesTrue([&] { return hasRead(player, part); });
    }

    const Log serverLog{"server", [](Log::Level, std::string_view) {}};
    const std::string url = freshDatabaseUrl();
    const TemporaryFolder folder;
    OneGame game;
    std::vector<std::unique_ptr<server::Server>>& servers = game.servers;
    // Declared last and so destroyed first: the clients go while the servers, the folder and the
    // log still exist.
    std::optional<Harness> harness;
};

TEST_F(ManyServers, PlayersAtTwoServersMeetInOneBattle) {
    Player& ana = signUpAt(0, "Ana");
    Player& bob = signUpAt(1, "Bob");
    ana.tap("btn_battle");
    // Ana has to be waiting before Bob asks for a battle, since the sides checked below depend on
    // who came first.
    harness->wait(2);
    bob.tap("btn_battle");
    const auto inArena = [](const Player& player) { return player.scene().name() == "_Arena1"; };
    harness->until([&] { return inArena(ana) && inArena(bob); }, "both in one arena", 60);
    EXPECT_EQ(stateOf(ana).myside, "red");
    EXPECT_EQ(stateOf(bob).myside, "blue");
    EXPECT_EQ(portOf(bob), servers[1]->address().httpPort);
}

TEST_F(ManyServers, FriendsAtTwoServersFightAFriendlyBattle) {
    Player& bob = signUpAt(1, "Bob");
    Player& ana = signUpAt(2, "Ana");
    const auto open = [&](Player& player, std::string_view button) {
        player.tap(button);
        harness->wait(0.6);
    };
    for (Player* player : {&bob, &ana}) {
        open(*player, "btn_friends");
        open(*player, "btn_link");
    }
    open(ana, "btn_link");
    ASSERT_EQ(ana.object("friendRows").childCount(), 1);
    open(logInAgain(bob), "btn_friends");

    open(ana, "friend-row(Clone)");
    open(ana, "btn_friendly_battle");
    bob.untilShown("btn_accept_battle");
    bob.tap("btn_accept_battle");
    bob.untilScene("_Arena1");
    ana.untilScene("_Arena1");
    EXPECT_TRUE(stateOf(ana).isFriendly && stateOf(bob).isFriendly);
    // The battle must not move either client: each still uses the server where it signed up.
    EXPECT_EQ(portOf(ana), servers[2]->address().httpPort);
    EXPECT_EQ(portOf(bob), servers[1]->address().httpPort);
}

TEST_F(ManyServers, APlayerWhoseServerStopsCarriesOnAtAnotherWithTheKeptSteps) {
    Player& ana = signUpAt(0, "Ana");
    harness->script("tap nav_shop\nwait 1");
    // Destroys the server under a running client and leaves a null pointer at index 0, so nothing
    // below may use servers[0].
    servers[0].reset();
    harness->script("tap btn_buy2\nexpect 80 text coin_Text\nwait 3");
    EXPECT_EQ(portOf(ana), servers[1]->address().httpPort);
    EXPECT_EQ(logInAgain(ana).text("coin_Text"), "80");
    // No client has used the third server, so it can know of the 80 coins only through the shared
    // database.
    EXPECT_EQ(servers[2]->account("Ana")->coins, 80);
}

TEST_F(ManyServers, ClanMatesAtThreeServersTalkAndDonateOnce) {
    Player& ana = found(arrive(0, "Ana"), "Owls");
    Player& bob = join(arrive(1, "Bob"));
    Player& cid = join(arrive(2, "Cid"));
    EXPECT_TRUE(untilLinked(ana, {&bob, &cid}));

    ana.tap("btn_request_cards");
    ana.tap("request_cardArchers");
    ASSERT_TRUE(comesTrue([&] { return cid.shown("cardArchersrequested"); }));
    harness->wait(0.2);
    // The second tap follows at once, with no wait in which the first could be answered.
    for (int tap = 0; tap < 2; ++tap) cid.tap("btn_donate");
    EXPECT_TRUE(reads(cid, "You sent a card to Ana"));
    EXPECT_TRUE(reads(ana, "Cid Sent you a card"));
    EXPECT_TRUE(comesTrue([&] { return ana.text("received") == "2"; }));
    // Each account is read at a server that is not its player's own, Ana's at the second and Cid's
    // at the first, so the donation must have reached the database.
    EXPECT_EQ(servers[1]->account("Ana")->requestReceived, 2);
    EXPECT_EQ(servers[0]->account("Cid")->cards[archers()].count, 1);
}

TEST_F(ManyServers, ALeaveThroughOneServerHoldsAtEveryOther) {
    Player& ana = found(arrive(0, "Ana"), "Owls");
    Player& bob = join(arrive(1, "Bob"));
    Player& cid = join(arrive(2, "Cid"));
    EXPECT_TRUE(untilLinked(ana, {&bob, &cid}));

    // Bob's chat stays at the second server while his leave goes through the third.
    bob.service<Http>().setServer(servers[2]->address());
    // A client's HTTP server and its chat connection are separate, so changing the address moves
    // the leave and the founding but not the chat.
    leave(bob);
    found(bob, "Foxes");
    say(ana, "owl secrets");
    // Said after the clan line by the same speaker, this whisper serves as a marker. Once Bob has
    // read it, "owl secrets" would have reached him too, so its absence means something.
    say(ana, "/w Bob farewell");
    EXPECT_TRUE(reads(cid, "owl secrets"));
    EXPECT_TRUE(reads(bob, "farewell"));
    EXPECT_FALSE(hasRead(bob, "owl secrets"));
}

TEST_F(ManyServers, ALoginOnANewDeviceAtAnotherServerEndsTheOldOnesChat) {
    Player& ana = found(arrive(0, "Ana"), "Owls");
    Player& bob = join(arrive(1, "Bob"));
    EXPECT_TRUE(untilLinked(ana, {&bob}));
    // Taken while the old device is still logged in. The new one signs in with this name and
    // secret further down.
    const auto pass = ana.service<GamesService>().rememberedPass();
    ASSERT_TRUE(pass);

    // The old device is put out of the chat, and refused when it tries again.
    ana.expectError("Closing link: logged in elsewhere");
    // The refusal is a reply and a closing line, of which the client may read either or both before it hangs up.
    ana.expectError("Password incorrect");
    ana.expectError("Closing link: no such player");
    // The new device starts with an account of its own and then changes to Ana's, as the sign-in
    // is reached from the settings at the menu.
    Player& phone = signUpAt(2, "Spare");
    harness->script(R"(
        tap btn_settings
        tap btn_games
        until shown confirmAccount
        tap btn_confirm_close
        tap btn_games
        tap btn_games
        until shown signInSheet
    )");
    phone.type("identityName", pass->name);
    phone.type("identitySecret", pass->secret);
    harness->script("tap btn_sign_in\nuntil shown confirmAccount\ntap btn_confirm_account\nuntil scene _preload");
    untilLoggedIn(phone);
    EXPECT_EQ(managerOf(phone).playerEntries.name, "Ana");

    // The new device talks in the clan; the old one neither reads it nor may speak, and does not come back by itself.
    EXPECT_TRUE(comesTrue([&] { return !ana.get<clanchat>("clanChat").online(); }));
    phone.tap("nav_clan");
    harness->wait(0.8);
    ASSERT_TRUE(online(phone));
    // Its join takes a moment to cross the network to Bob's server.
    ASSERT_TRUE(untilLinked(bob, {&phone}));
    say(bob, "only for the new one");
    EXPECT_TRUE(reads(phone, "only for the new one"));
    // Checked only after the phone has read Bob's line, so the old device has had the same time to
    // receive it or to come back.
    EXPECT_FALSE(ana.get<clanchat>("clanChat").online());
    EXPECT_FALSE(hasRead(ana, "only for the new one"));
    EXPECT_THAT(ana.tappable(), Not(Contains("chatInput")));
}

}  // namespace
}  // namespace korvane
