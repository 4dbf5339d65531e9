#include "platform/wire/games_calls.h"
#include "platform/wire/social_calls.h"
#include "server/backend/backend_fixture.h"

namespace korvane::server {
namespace {

using namespace testing;
namespace games = wire::games;
namespace social = wire::social;

using Games = BackendTest;
using Social = BackendTest;

TEST_F(Games, AfterASignOutOnlyNameAndSecretSignIn) {
    FormClient client = device("");
    const games::SignIn first = *client.call(games::signIn());
    EXPECT_THAT(*client.call(games::signIn()), FieldsAre(true, FieldsAre(first.profile.id, first.profile.name), ""));

    ASSERT_TRUE(client.call(games::signOut()));
    EXPECT_FALSE(client.call(games::signIn())->signedIn);
    EXPECT_FALSE(client.call(games::signInAs(first.profile.name, "AAAA-AAAA-AAAA-AAAA"))->signedIn);
    EXPECT_FALSE(client.call(games::signInAs("Nobody", ""))->signedIn);
    EXPECT_EQ(client.call(games::achievements()).error(), "401");

    const std::string typed = lowerCase(replaceAll(first.secret, "-", " "));
    EXPECT_EQ(client.call(games::signInAs(lowerCase(first.profile.name), typed))->profile.name, first.profile.name);
    EXPECT_TRUE(client.call(games::achievements()));
}

TEST_F(Games, TheLeaderboardRanksLatestScoresAndTheBackendNamesTheirPlayers) {
    const std::string& board = FormClient::named(field::trophyLeaderboard);
    const auto score = [&](const std::string& name, std::initializer_list<int> values) {
        FormClient client = device(name);
        EXPECT_TRUE(client.call(games::signIn()));
        if (!name.empty()) client.signUp();
        for (const int value : values) EXPECT_TRUE(client.call(games::reportScore(board, value)));
        return client;
    };
    FormClient ana = score("Ana", {5000, 90});
    score("", {200});
    score("Bea", {1000});
    score("", {200});
    EXPECT_FALSE(ana.call(games::reportScore("another", 1)));
    EXPECT_THAT(*ana.call(games::topScores(board, 1)), SizeIs(1));

    const auto scores = *ana.call(games::topScores(board, games::mostRows));
    EXPECT_THAT(scores,
                ElementsAre(FieldsAre(_, 1000, 1), FieldsAre(_, 200, 2), FieldsAre(_, 200, 2), FieldsAre(_, 90, 4)));
    std::vector<std::string> ids;
    for (const games::Score& row : scores) ids.push_back(row.userId);
    const auto profiles = ana.call(games::profiles(ids));
    wire::Form users;
    for (const games::Profile& profile : *profiles)
        users.emplace_back(fmt::format("user{}", users.size()), profile.name);
    EXPECT_EQ(ana.post("uSearchUsers", {}, users).text, "Bea..,..,..,Ana..");
}

TEST_F(Games, AnAchievementIsNewlyCompletedOnce) {
    const std::string& id = FormClient::named(field::twentyCardsAchievement);
    FormClient client = device("");
    ASSERT_TRUE(client.call(games::signIn()));
    EXPECT_FALSE(client.call(games::reportProgress(id, 50))->newlyCompleted);
    EXPECT_TRUE(client.call(games::reportProgress(id, 100))->newlyCompleted);
    EXPECT_FALSE(client.call(games::reportProgress(id, 100))->newlyCompleted);
    EXPECT_FALSE(client.call(games::reportProgress("invented", 100)));

    const auto all = *client.call(games::achievements());
    EXPECT_THAT(all, SizeIs(5));
    for (const games::Achievement& achievement : all) EXPECT_EQ(achievement.completed, achievement.id == id);
}

TEST_F(Games, TheSavedGamePlayedLongestIsKeptForItsIdentityAlone) {
    FormClient client = device("");
    FormClient other = device("");
    ASSERT_TRUE(client.call(games::signIn()) && other.call(games::signIn()));
    ASSERT_TRUE(client.call(games::commitSavedGame({"data", "100", "first", 60})));
    ASSERT_TRUE(client.call(games::commitSavedGame({"data", "250", "Saved at: 1 & 2 = 3%", 120})));
    ASSERT_TRUE(client.call(games::commitSavedGame({"data", "7", "stale", 60})));
    EXPECT_THAT(*client.call(games::openSavedGame("data")), FieldsAre("data", "250", "Saved at: 1 & 2 = 3%", 120));
    EXPECT_THAT(*other.call(games::openSavedGame("data")), FieldsAre("data", "", "", 0));
}

TEST_F(Social, LinkedPlayersAreEachOthersFriends) {
    FormClient ana = player("Ana");
    FormClient bea = player("Bea");
    player("Unlinked");
    arrange("Bea", [](Account& account) { account.trophies = 900; });
    EXPECT_FALSE(ana.call(social::friends()));

    const std::string anaId = ana.call(social::link())->id;
    const std::string beaId = bea.call(social::link())->id;
    EXPECT_EQ(ana.call(social::link())->id, anaId);
    EXPECT_EQ(ana.call(social::me())->id, anaId);
    EXPECT_EQ(ana.post("uSearcFBUsers", {}, {{"fbID", beaId}}).status, 403);
    ana.post("uSearcFBUsers", {}, {{"fbID", anaId}});
    bea.post("uSearcFBUsers", {}, {{"fbID", beaId}});

    EXPECT_THAT(ana.call(social::friends())->data, ElementsAre(FieldsAre(beaId)));
    EXPECT_EQ(ana.post("uSearcFBUsers", {}, {{"user0", "42"}, {"user1", beaId}}).text,
              "..........,Bea...900.3.1.0.8.900.." + beaId);

    const std::string png = device("").send(ana.call(social::picture(beaId))->data.url, std::nullopt).text;
    using namespace std::string_literals;
    EXPECT_EQ(png.substr(0, 24), "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\xc8\0\0\0\xc8"s) << "200 by 200";
}

}  // namespace
}  // namespace korvane::server
