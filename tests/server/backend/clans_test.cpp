/*
 * Drives clans through a running server's HTTP forms: founding, searching, joining, leaving,
 * requesting cards and filling up. Each test signs up players, posts forms as their clients and
 * judges the status or comma-separated text that comes back. The steps within a test build on one
 * another, since later answers depend on the clans and members that earlier ones left.
 */
#include "rules/clans.h"

#include <future>

#include "server/backend/backend_fixture.h"

namespace korvane::server {
namespace {

using namespace testing;

class Clans : public BackendTest {
protected:
    // Gives a form that founding accepts, so a test that swaps one field with `with` knows which
    // field was refused. The slogan's comma, inner full stop and line break come back from a
    // search as one space apiece: "Wise awake  Ñam".
    static wire::Form founding(const FormClient& client, const std::string& name) {
        return client.form({{field::clanName, name},
                            {field::clanSlogan, "Wise,awake.\nÑam."},
                            {field::clanType, "Open"},
                            {field::trophies, "400"},
                            {field::clanLocation, "Perú"},
                            {field::clanBadge, "badge3"}});
    }
    static HttpAnswer found(FormClient& client, const std::string& name) {
        return client.postForm("uCreateclan", founding(client, name));
    }
    static HttpAnswer ask(FormClient& client, const char* address, const std::string& clan) {
        return client.post(address, {{field::clanName, clan}});
    }
};

TEST_F(Clans, AreFoundedFoundJoinedAndLeft) {
    FormClient ana = player("Ana");
    FormClient bea = player("Bea");
    EXPECT_EQ(found(ana, "Owls").text, "1");
    EXPECT_EQ(bea.post("uSearchClans").text, "Ana,Owls,1,badge3,400,Wise awake  Ñam.");
    EXPECT_EQ(ask(bea, "uJoinClan", "Owls").text, "1");

    const int ogre = cardIndex("cardOgre");
    // Must precede the login, so that the record read there holds the nine copies from which the
    // save below takes two.
    arrange("Bea", [&](Account& account) { account.cards[ogre].count = 9; });
    auto record = bea.logIn();
    EXPECT_THAT(std::tuple(record.clanName, record.clanBadge), FieldsAre("Owls", 3));
    record.trophies = 450;
    record.cards[ogre].count -= 2;
    record.cards[cardIndex("cardWitch")] = {.count = 0, .level = 2};
    bea.postForm("uUpdateCardsQty", bea.cardTableSave(record));
    EXPECT_EQ(ask(ana, "uSearchClansMembers", "Owls").text,
              fmt::format("Bea,450,1,0,cardWitch,7,450,2,2,{0}.Ana,0,1,0,cardArchers,8,0,0,1,{0}.", record.clanTag));

    // The founder may leave before the others: the clan stays listed under her name with one
    // member, and vanishes once Bea, the last, has left too.
    EXPECT_EQ(ask(ana, "uLeaveClan", "Owls").status, 200);
    EXPECT_EQ(ana.logIn().clanName, "");
    EXPECT_THAT(ana.post("uSearchClans").text, StartsWith("Ana,Owls,1,"));
    ask(bea, "uLeaveClan", "Owls");
    EXPECT_EQ(ana.post("uSearchClans").text, "");
    // By now neither player has a clan, so an empty name matched against their accounts would list
    // both.
    EXPECT_EQ(ask(ana, "uSearchClansMembers", "").text, "");
}

TEST_F(Clans, RefuseWithAnErrorStatusButForATakenName) {
    FormClient ana = player("Ana");
    FormClient bea = player("Bea");
    FormClient impostor = device("Ana");
    found(ana, "Owls");
    // Compared again at the end, so a refusal that still changed a member count or added a clan
    // would show.
    const std::string listed = ana.post("uSearchClans").text;

    EXPECT_THAT(found(bea, "OWLS"), FieldsAre(200, "existing"));
    EXPECT_EQ(found(bea, "OwlsRequests").status, 400);
    EXPECT_EQ(bea.postForm("uCreateclan", with(founding(bea, "Bats"), field::clanBadge, "badge0")).status, 400);
    EXPECT_EQ(bea.postForm("uCreateclan", with(founding(bea, "Bats"), field::clanSlogan, std::string(81, 'a'))).status,
              400);
    // Founding or joining while in a clan is a conflict, even when it is one's own. Leaving a clan
    // that one is not in is a conflict too, whether or not it exists, while joining an unknown one
    // is 404.
    EXPECT_EQ(found(ana, "Bats").status, 409);
    EXPECT_EQ(ask(ana, "uJoinClan", "Owls").status, 409);
    EXPECT_EQ(ask(bea, "uJoinClan", "Bats").status, 404);
    EXPECT_EQ(ask(bea, "uLeaveClan", "Owls").status, 409);
    EXPECT_EQ(ask(ana, "uLeaveClan", "Bats").status, 409);
    EXPECT_EQ(ask(impostor, "uLeaveClan", "Owls").status, 403);
    EXPECT_EQ(ana.post("uSearchClans").text, listed);
}

TEST_F(Clans, MembersRequestCommonAndRareCards) {
    FormClient ana = player("Ana");
    const auto request = [&](const char* card) {
        return ana.post("_uUpdateDonations", {{field::requestKind, "request"}, {field::requestedCard, card}}).status;
    };
    EXPECT_EQ(request("cardOgre"), 409);
    found(ana, "Owls");
    EXPECT_EQ(request("cardOgre"), 200);
    EXPECT_EQ(request("cardWitch"), 400);
    EXPECT_EQ(request("cardMummy"), 400);
    // The two refused requests have left the accepted one in place.
    EXPECT_EQ(server->account("Ana")->requestedCard, "cardOgre");
}

TEST_F(Clans, HoldFiftyEvenWhenTwoServersAreRushedAtOnce) {
    // Each server holds a data folder of its own, and only PostgreSQL lies outside one.
    if (options.databaseUrl.empty()) GTEST_SKIP() << "needs tools/with-postgres";
    constexpr int hopefuls = rules::mostClanMembers + 10;
    FormClient founder = player("Founder");
    found(founder, "Owls");
    const TemporaryFolder secondFolder;
    ServerOptions elsewhere = options;
    elsewhere.dataFolder = secondFolder.path();
    const auto second = startServer(elsewhere);

    std::vector<FormClient> clients;
    for (int number = 0; number < hopefuls; ++number) {
        clients.push_back(player(fmt::format("Player{}", number)));
        if (number % 2 == 1) clients.back().port = second->address().httpPort;
    }
    std::vector<std::future<long>> joins;
    // Starts only once the vector is full, because the tasks hold references to its elements and a
    // later push_back could move them. Odd-numbered clients signed up at the first server but join
    // through the second.
    for (FormClient& client : clients) {
        joins.push_back(std::async(std::launch::async, [&client] { return ask(client, "uJoinClan", "Owls").status; }));
    }
    std::map<long, int> statuses;
    for (auto& join : joins) ++statuses[join.get()];

    // With the founder inside, 49 of the 60 fit and 11 are refused. Any other status would add an
    // entry to the map and fail the match.
    EXPECT_THAT(statuses, ElementsAre(Pair(200, 49), Pair(409, hopefuls - 49)));
    EXPECT_THAT(founder.post("uSearchClans").text, StartsWith("Founder,Owls,50,"));
}

}  // namespace
}  // namespace korvane::server
