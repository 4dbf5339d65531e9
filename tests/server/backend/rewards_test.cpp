/*
 * Checks what the server hands out over time: chests and their unlocking, the free chest, the shop
 * and quests. Clients save or ask through forms, and a following login shows what the server made
 * of it. Waiting is done by advancing the server's clock, so hours pass at once and the remaining
 * seconds can be compared exactly. Expected chest contents come from the rules' own tables.
 */
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "rules/trophies.h"
#include "server/backend/backend_fixture.h"

namespace korvane::server {
namespace {

using namespace testing;
using rules::ChestKind;
using rules::Rarity;

class Rewards : public BackendTest {
protected:
    static std::string contentsOf(FormClient& client, ChestKind kind) {
        return client.post("uChestContents", {{field::chestKind, std::string(chestInfo(kind).word)}}).text;
    }
};

TEST_F(Rewards, AnUnlockRestartsOnlyWhenItsSlotChanges) {
    FormClient ana = player("Ana");
    // Saves and then logs in, so the seconds are those that the server reports and not something
    // the client kept.
    const auto secondsAfter = [&](const wire::Form& save) {
        EXPECT_EQ(ana.postForm("uUpdateChests", save).status, 200);
        return ana.logIn().unlockSeconds;
    };
    EXPECT_EQ(secondsAfter(ana.chestSave({"normal", "big"}, "chestUnlockB", 100)), 28000);
    server->clock().advance(27999.5);
    // Filling the third slot leaves the unlock in the second running. Of its 28000 s half a second
    // is left, which is reported as 1, rounded up.
    EXPECT_EQ(secondsAfter(ana.chestSave({"normal", "big", "magical"}, "chestUnlockB", 100)), 1);
    // Well past the end the seconds stay at 0 and do not go negative, and the chest still counts
    // as unlocking until a save empties its slot.
    server->clock().advance(100);
    const auto ready = ana.logIn();
    EXPECT_THAT(std::tuple(ready.chestUnlocking, ready.unlockingSlot, ready.unlockSeconds),
                FieldsAre(true, "chestUnlockB", 0));

    secondsAfter(ana.chestSave({"normal", "null", "magical"}, "", 100));
    EXPECT_FALSE(ana.logIn().chestUnlocking);
    // The slot is the same as before, but it was emptied in between, so the new chest gets its own
    // full time.
    EXPECT_EQ(secondsAfter(ana.chestSave({"normal", "normal", "magical"}, "chestUnlockB", 100)), 14000);
}

TEST_F(Rewards, TheFreeChestRestartsOnlyWhenItWasReady) {
    FormClient ana = player("Ana");
    const wire::Form taken = ana.cardTableSave(ana.logIn(), true);
    ana.postForm("uUpdateCardsQty", taken);
    server->clock().advance(4000);
    // The same claim again, 4000 s into the wait. The 10000 s left show that the first claim's
    // 14000 s run on; a restart would show 14000.
    ana.postForm("uUpdateCardsQty", taken);
    EXPECT_FALSE(ana.logIn().freeChestReady);
    EXPECT_EQ(ana.logIn().freeChestSeconds, 10000);

    server->clock().advance(10000);
    // A save that does not claim the chest leaves it ready.
    ana.postForm("uUpdateCardsQty", with(taken, field::freeChestTaken, "False"));
    EXPECT_TRUE(ana.logIn().freeChestReady);
}

TEST_F(Rewards, TheShopRenewsOnceForAllThreeOffersAndSaysSoOnce) {
    FormClient ana = player("Ana");
    const auto first = ana.logIn();
    EXPECT_FALSE(first.shopRenewed);
    const Rarity rarities[] = {Rarity::Common, Rarity::Rare, Rarity::Epic};
    for (int offer = 0; offer < 3; ++offer) {
        EXPECT_EQ(FormClient::catalogue()[cardIndex(first.shopOffers[offer])].rarity, rarities[offer]);
    }

    server->clock().advance(first.shopSeconds);
    const std::string refreshed = ana.post("uReload").text;
    // The second reload finds the shop already renewed and repeats the offers instead of drawing
    // new ones.
    EXPECT_EQ(ana.post("uReload").text, refreshed);
    const auto second = ana.logIn();
    EXPECT_NE(second.shopOffers, first.shopOffers);
    EXPECT_EQ(refreshed, fmt::format("{},{}", first.shopSeconds, fmt::join(second.shopOffers, ",")));
    EXPECT_FALSE(second.shopRenewed) << "what was bought since the refresh must still count";

    server->clock().advance(second.shopSeconds);
    // Here the login itself finds the offers expired, so it renews them and says so, where before
    // the reload had already told the client.
    EXPECT_TRUE(ana.logIn().shopRenewed);
}

TEST_F(Rewards, ChestsHoldWhatTheArenaTableShows) {
    FormClient ana = player("Ana");
    for (const int trophies : {0, 401, 801, 1101, 1401, 1701, 2001, 2301}) {
        arrange("Ana", [&](Account& account) { account.trophies = trophies; });
        for (const ChestKind kind : {ChestKind::Normal, ChestKind::Big, ChestKind::Magical, ChestKind::SuperMagical,
                                     ChestKind::Crown, ChestKind::Free}) {
            const std::string reply = contentsOf(ana, kind);
            SCOPED_TRACE(reply);
            const auto pieces = split(reply, ',');
            const auto yield = rules::chestYield(kind, rules::arenaFor(trophies));
            EXPECT_THAT(parseInt(pieces.at(0)), Optional(AllOf(Ge(yield.fewestCoins), Le(yield.mostCoins))));
            // The reply ends in a comma, so splitting it leaves an empty last piece.
            EXPECT_EQ(pieces.back(), "");
            if (kind == ChestKind::Free) {
                const auto credited = MatchesRegex("card(Barbarian|Cannon)_[0-9]+");
                EXPECT_THAT(pieces, ElementsAre(_, _, credited, credited, credited, ""));
            }

            int copies = 0;
            // Card stacks begin at the third piece, and the bound leaves out the empty last one.
            // In "75,2,cardOgre_3,cardWitch_1," the pieces at 2 and 3 are read, making 4 copies.
            for (std::size_t at = 2; at + 1 < pieces.size(); ++at) {
                const auto stack = split(pieces[at], '_');
                EXPECT_TRUE(FormClient::catalogue().indexOf(stack.at(0)));
                EXPECT_GT(parseInt(stack.at(1)), 0);
                copies += parseInt(stack.at(1)).value_or(0);
            }
            EXPECT_EQ(copies, yield.cards);
        }
    }
    EXPECT_EQ(ana.post("uChestContents", {{field::chestKind, "null"}}).status, 400);
}

TEST_F(Rewards, DealsVaryButRepeatWithTheSeed) {
    const auto dealsWith = [&](std::uint64_t seed) {
        const TemporaryFolder other;
        // A new folder and a fresh database for each run, so that nothing but the seed can make
        // two runs alike.
        options = {.dataFolder = other.path(), .databaseUrl = freshDatabaseUrl(), .seed = seed};
        server = startServer();
        FormClient ana = player("Ana");
        // A braced list is evaluated from left to right, so the two draws come in a fixed order,
        // on which comparing runs depends.
        std::vector<std::string> deals = {contentsOf(ana, ChestKind::Big), contentsOf(ana, ChestKind::Big)};
        while (deals.size() < 30) deals.push_back(ana.post("ugetChest").text);
        // The server has to be gone before `other` is, as it works in that folder.
        server.reset();
        return deals;
    };
    const auto deals = dealsWith(7);
    EXPECT_NE(deals[0], deals[1]);
    EXPECT_THAT(std::set(deals.begin() + 2, deals.end()),
                AllOf(SizeIs(Gt(1)), IsSubsetOf({"normal", "big", "magical", "supermagical"})));
    EXPECT_EQ(dealsWith(7), deals);
    EXPECT_NE(dealsWith(8), deals);
}

TEST_F(Rewards, AllTwelveQuestsComeRoundInThePlayersLanguage) {
    FormClient visitor = device("");
    const auto quest = [&](const char* language) {
        // Takes the player's name out of the form, so quests are asked for without a player.
        const auto form = with(visitor.form({}, {{"language", language}}), field::playerName, std::nullopt);
        return split(visitor.postForm("uQuest", form).text, ',');
    };
    std::vector<std::string> codes;
    for (int visit = 0; visit < 12; ++visit) {
        const auto reply = quest("");
        ASSERT_THAT(reply, ElementsAre("1", Ne(""), _, MatchesRegex("[0-9]+"), MatchesRegex("[0-9]+")));
        codes.push_back(reply[2]);
    }
    EXPECT_THAT(codes, UnorderedElementsAre("ka", "kb", "kc", "ca", "cb", "cc", "da", "db", "dc", "ga", "gb", "gc"));
    // The thirteenth visit begins the round again with the first code, whatever the language.
    EXPECT_EQ(quest("English").at(2), codes.front());

    ASSERT_TRUE(server->setNextQuest("db"));
    EXPECT_THAT(quest("Spanish"), ElementsAre("1", HasSubstr("2 cajas"), "db", _, _));
}

TEST_F(Rewards, VisitorsAtOnceAllGetTheirQuestsInTurn) {
    constexpr int visitors = 12;
    constexpr int visits = 20;
    std::mutex mutex;
    std::map<std::string, int> codes;
    std::vector<long> failures;
    {
        // Joined where the block ends, so the results are read below without the lock.
        std::vector<std::jthread> threads;
        for (int visitor = 0; visitor < visitors; ++visitor) {
            threads.emplace_back([&] {
                FormClient client = device("");
                const auto form = with(client.form({}, {{"language", "English"}}), field::playerName, std::nullopt);
                for (int visit = 0; visit < visits; ++visit) {
                    const HttpAnswer answer = client.postForm("uQuest", form);
                    // Taken after the answer has come, so the requests still overlap.
                    const std::scoped_lock lock(mutex);
                    if (answer.status != 200) {
                        failures.push_back(answer.status);
                    } else {
                        ++codes[split(answer.text, ',').at(2)];
                    }
                }
            });
        }
    }
    EXPECT_THAT(failures, IsEmpty());
    // 12 visitors with 20 visits make 240, or 20 for each of the 12 quests. As 240 is a whole
    // number of rounds, this holds from any starting quest, but fails if two visitors at once got
    // the same turn.
    EXPECT_THAT(codes, AllOf(SizeIs(12), Each(Pair(_, visitors * visits / 12))));
}

}  // namespace
}  // namespace korvane::server
