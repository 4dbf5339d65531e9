#include <gtest/gtest.h>

#include "account/global_control.h"
#include "engine/ui/label.h"
#include "platform/http/http.h"
#include "social/chat/clan_chat.h"
#include "support/players.h"
#include "support/postgres.h"
#include "support/tcp_helpers.h"

namespace korvane {
namespace {

/// Whole clients at two servers of one game on one PostgreSQL.
class ManyServers : public testing::Test {
protected:
    void SetUp() override {
        if (url.empty()) GTEST_SKIP() << "servers share only a PostgreSQL (see tools/with-postgres)";
        for (int index = 0; index < 2; ++index) {
            folders.emplace_back(std::make_unique<TemporaryFolder>());
            auto started = server::Server::start(
                {.dataFolder = folders.back()->path(), .databaseUrl = url, .withChat = true}, serverLog);
            ASSERT_TRUE(started) << started.error();
            servers.push_back(std::move(*started));
        }
        harness.emplace(Harness::Options{
            .folder = folder.path(), .server = servers[0]->address(), .otherServers = {servers[1]->address()}});
    }

    /// A new player whose device knows the second server first, at the menu.
    Player& signUpAtTheSecond(const std::string& name) {
        Player& player = harness->player(name, {}, [&](Player& starting) {
            starting.service<Http>().setServer(servers[1]->address());
            starting.service<Http>().carryOnAt({servers[0]->address()});
        });
        player.service<Preferences>().setInteger(preference::neverRate, 1);
        player.untilShown("nameInput");
        player.type("nameInput", name);
        player.tap("btn_signup");
        return untilLoggedIn(player);
    }

    /// Real time passes for the chat, whatever the game's clock does.
    bool comesTrue(const std::function<bool()>& condition) {
        return eventually([&] {
            harness->frame();
            return condition();
        });
    }
    bool online(const Player& player) {
        return comesTrue([&] { return player.get<clanchat>("clanChat").online(); });
    }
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
    std::vector<std::unique_ptr<TemporaryFolder>> folders;
    std::vector<std::unique_ptr<server::Server>> servers;
    std::optional<Harness> harness;
};

TEST_F(ManyServers, PlayersAtTwoServersMeetInOneBattle) {
    Player& ana = signUp(*harness, "Ana");
    Player& bob = signUpAtTheSecond("Bob");
    ana.tap("btn_battle");
    harness->wait(2);
    bob.tap("btn_battle");
    const auto inArena = [](const Player& player) { return player.scene().name() == "_Arena1"; };
    harness->until([&] { return inArena(ana) && inArena(bob); }, "both in one arena", 60);
    EXPECT_EQ(stateOf(ana).myside, "red");
    EXPECT_EQ(stateOf(bob).myside, "blue");
    EXPECT_EQ(bob.service<Http>().server().httpPort, servers[1]->address().httpPort);
}

TEST_F(ManyServers, APlayerWhoseServerStopsCarriesOnAtAnotherWithTheKeptSteps) {
    Player& ana = signUp(*harness, "Ana");
    harness->script("tap nav_shop\nwait 1");
    servers[0].reset();
    harness->script("tap btn_buy2\nexpect 80 text coin_Text\nwait 3");
    EXPECT_EQ(ana.service<Http>().server().httpPort, servers[1]->address().httpPort);
    EXPECT_EQ(logInAgain(ana).text("coin_Text"), "80");
    EXPECT_EQ(servers[1]->account("Ana")->coins, 80);
}

TEST_F(ManyServers, ClanMatesAtTwoServersTalkAndDonateOnce) {
    Player& ana = signUp(*harness, "Ana");
    Player& bob = signUpAtTheSecond("Bob");
    const int archers = rules::Catalogue::load().indexOf("cardArchers").value();
    ASSERT_TRUE(servers[0]->changeAccount("Ana", [](server::Account& account) { account.coins = 1000; }));
    ASSERT_TRUE(servers[1]->changeAccount("Bob", [&](server::Account& account) { account.cards[archers].count = 5; }));
    closeLevelUp(logInAgain(ana));
    closeLevelUp(logInAgain(bob));

    ana.tap("nav_clan");
    harness->wait(0.8);
    ana.tap("btn_new_clan");
    ana.type("clanFormName", "Owls");
    ana.type("clanFormSlogan", "We fly by night");
    ana.tap("Create");
    harness->wait(0.1);
    closeLevelUp(ana).tap("btn_clanmsg_ok");
    ASSERT_TRUE(online(ana));
    bob.tap("nav_clan");
    harness->wait(0.8);
    bob.tap("btn_find_clan");
    bob.untilShown("btn_join");
    bob.tap("btn_join");
    bob.untilShown("clanHome");
    closeLevelUp(bob);
    ASSERT_TRUE(online(bob));

    // Until the chat servers have linked, a line reaches only those at the speaker's own.
    auto nextLine = std::chrono::steady_clock::now();
    EXPECT_TRUE(comesTrue([&] {
        if (std::chrono::steady_clock::now() >= nextLine) {
            nextLine += std::chrono::seconds(1);
            ana.type("chatInput", "Welcome, Bob!");
            ana.tap("btn_chat_send");
        }
        return hasRead(bob, "Welcome, Bob!");
    }));

    ana.tap("btn_request_cards");
    ana.tap("request_cardArchers");
    ASSERT_TRUE(comesTrue([&] { return bob.shown("cardArchersrequested"); }));
    harness->wait(0.2);
    for (int tap = 0; tap < 2; ++tap) bob.tap("btn_donate");
    EXPECT_TRUE(reads(bob, "You sent a card to Ana"));
    EXPECT_TRUE(reads(ana, "Bob Sent you a card"));
    EXPECT_TRUE(comesTrue([&] { return ana.text("received") == "2"; }));
    EXPECT_EQ(servers[1]->account("Ana")->requestReceived, 2);
    EXPECT_EQ(servers[0]->account("Bob")->cards[archers].count, 1);
}

}  // namespace
}  // namespace korvane
