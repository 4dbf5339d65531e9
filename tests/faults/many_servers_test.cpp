#include <gtest/gtest.h>

#include "account/global_control.h"
#include "platform/http/http.h"
#include "support/players.h"
#include "support/postgres.h"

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

}  // namespace
}  // namespace korvane
