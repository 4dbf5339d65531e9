#include "server/backend/backend_fixture.h"
#include "server/http/router.h"

namespace korvane::server {
namespace {

using namespace testing;
using Saves = BackendTest;

TEST_F(Saves, EveryOneShowsInTheNextLoginAfterARestart) {
    FormClient ana = player("Ana");
    auto saved = ana.logIn();
    for (int card = 0; card < rules::cardCount; ++card) saved.cards[card] = {card + 1, 1 + card % 5, true};
    saved.experience = 120;
    ana.postForm("uUpdateCardsQty", ana.cardTableSave(saved));
    saved.coins = 1234;
    saved.level = 4;
    saved.trophies = 830;
    ana.postForm("uUpdateDB", ana.recordSave(saved));
    ana.post("uUpdateTP", {{field::trophies, "800"}, {field::crowns, "3"}}, {{"wins", "9"}});
    ana.postForm("uUpdateChests", ana.chestSave({"null", "big", "", "supermagical"}, "", 77));

    server.reset();
    server = startServer();
    ana.port = server->address().httpPort;
    const auto loaded = ana.logIn();
    EXPECT_EQ(loaded.cards, saved.cards);
    EXPECT_THAT(std::tuple(loaded.experience, loaded.coins, loaded.level, loaded.gems), FieldsAre(120, 1234, 4, 77));
    EXPECT_THAT(std::tuple(loaded.trophies, loaded.highestTrophies, loaded.arena, loaded.crowns, loaded.wins),
                FieldsAre(800, 830, 2, 3, 9));
    EXPECT_THAT(loaded.chests, ElementsAre("", "big", "", "supermagical"));
    EXPECT_EQ(loaded.favouriteCard, "cardKnight");
}

TEST_F(Saves, AStepCountsWholeAndOnceAndOnlyFromTheDeviceThatLoggedInLast) {
    FormClient ana = player("Ana");
    auto record = ana.logIn();
    record.coins = 500;
    const wire::Form won = ana.form({{field::trophies, "30"}, {field::crowns, "1"}}, {{"wins", "1"}});
    const auto step = [&](const std::string& name, const wire::Form& chests) {
        return ana.form({}, {{"step", name},
                             {"to0", FormClient::pathOf("uUpdateCardsQty")},
                             {"form0", wire::encodeForm(ana.cardTableSave(record))},
                             {"to1", FormClient::pathOf("uUpdateChests")},
                             {"form1", wire::encodeForm(chests)},
                             {"to2", FormClient::pathOf("uUpdateTP")},
                             {"form2", wire::encodeForm(won)},
                             {"won", "True"}});
    };
    const wire::Form chests = ana.chestSave({"big"}, "", 1);
    const auto before = server->account("Ana");

    EXPECT_EQ(ana.postForm("uSaveStep", step("bad", with(chests, field::firstChestSlot, "huge"))).status, 400);
    EXPECT_EQ(ana.postForm("uSaveStep", with(step("odd", chests), "to1", "/save/elsewhere")).status, 400);
    EXPECT_EQ(ana.postForm("uSaveStep", with(step("", chests), "step", "")).status, 400);
    EXPECT_EQ(server->account("Ana"), before);

    for (int repeat = 0; repeat < 2; ++repeat) EXPECT_EQ(ana.postForm("uSaveStep", step("once", chests)).text, "saved");
    EXPECT_THAT(std::tuple(server->account("Ana")->coins, server->account("Ana")->gems), FieldsAre(500, 1));
    const auto slots = ana.logIn().chests;
    EXPECT_EQ(slots[0], "big");
    EXPECT_NE(slots[1], "") << "the won chest is dealt at the login";
    EXPECT_THAT(std::vector(slots.begin() + 2, slots.end()), Each(""));
    EXPECT_EQ(ana.logIn().chests, slots) << "and only once";

    // A step that names the one before it waits until that one is in, so that it never overtakes it.
    record.coins = 600;
    const auto waiting = server->account("Ana");
    EXPECT_EQ(ana.postForm("uSaveStep", with(step("next", chests), "after", "missing")).status, 425);
    EXPECT_EQ(server->account("Ana"), waiting);
    EXPECT_EQ(ana.postForm("uSaveStep", with(step("next", chests), "after", "once")).text, "saved");
    EXPECT_EQ(server->account("Ana")->coins, 600);

    arrange("Ana", [](Account& account) { account.activeDevice = "another"; });
    const auto elsewhere = server->account("Ana");
    record.coins = 7;
    EXPECT_EQ(ana.postForm("uSaveStep", step("late", chests)).status, 409);
    EXPECT_EQ(ana.postForm("uSaveStep", step("once", chests)).text, "saved") << "it was taken before";
    EXPECT_EQ(server->account("Ana"), elsewhere);
}

TEST_F(Saves, AWonBattleDealsOneChestHoweverOftenItsStepIsPostedUnderNewNames) {
    FormClient ana = player("Ana");
    ana.logIn();
    const auto wonStep = [&](const std::string& name, const std::string& wins) {
        return ana.postForm(
            "uSaveStep",
            ana.form({}, {{"step", name},
                          {"to0", FormClient::pathOf("uUpdateTP")},
                          {"form0", wire::encodeForm(
                                        ana.form({{field::trophies, "30"}, {field::crowns, "1"}}, {{"wins", wins}}))},
                          {"won", "True"}}));
    };
    for (const char* name : {"first", "again", "and again", "once more"}) EXPECT_EQ(wonStep(name, "1").text, "saved");
    const auto slots = ana.logIn().chests;
    EXPECT_EQ(std::ranges::count(slots, ""), 3) << "one win, one chest";

    EXPECT_EQ(wonStep("the next battle", "2").text, "saved");
    EXPECT_EQ(std::ranges::count(ana.logIn().chests, ""), 2);
}

TEST_F(Saves, AFoundCardStaysFound) {
    FormClient ana = player("Ana");
    auto record = ana.logIn();
    const int sendsNoFlag = cardIndex("cardBats");
    record.cards[sendsNoFlag].count = 2;
    ana.postForm("uUpdateCardsQty", ana.cardTableSave(record));

    record.cards.fill({});  // As from a device whose preferences know no card, after giving all away.
    ana.postForm("uUpdateCardsQty", ana.cardTableSave(record));
    const auto cards = ana.logIn().cards;
    EXPECT_THAT(cards[sendsNoFlag], FieldsAre(0, 1, true));
    EXPECT_TRUE(cards[cardIndex("cardOgre")].found);
    EXPECT_FALSE(cards[cardIndex("cardYety")].found);
}

TEST_F(Saves, BadInputGetsAnErrorStatusAndChangesNothing) {
    FormClient ana = player("Ana");
    auto record = ana.logIn();
    const auto before = server->account("Ana");
    record.gems = 1;
    const wire::Form cards = ana.cardTableSave(record);
    const wire::Form balances = ana.recordSave(record);
    const wire::Form chests = ana.chestSave({"big"}, "chestUnlockA", 1);

    const std::tuple<const char*, wire::Form, long> forms[] = {
        {"uUpdateDB", with(balances, field::requestKey, "guess"), 403},
        {"uUpdateDB", with(balances, field::coins, "-1"), 400},
        {"uUpdateDB", with(balances, field::coins, "4294967297"), 400},
        {"uUpdateDB", with(balances, field::playerLevel, "0"), 400},
        {"uUpdateDB", with(balances, "wins", std::nullopt), 400},
        {"uUpdateCardsQty", with(cards, field::trophies, "1.5"), 400},
        {"uUpdateCardsQty", with(cards, field::cardLevel(cardIndex("cardUFO")), "6"), 400},
        {"uUpdateCardsQty", with(cards, field::cardKey(50), std::nullopt), 400},
        {"uUpdateCardsQty", with(cards, field::freeChestTaken, "yes"), 400},
        {"uUpdateChests", with(chests, field::firstChestSlot + 3, "big,big"), 400},
        {"uUpdateChests", with(chests, field::unlockingSlot, "chestUnlockE"), 400},
    };
    for (const auto& [address, form, status] : forms) {
        EXPECT_EQ(ana.postForm(address, form).status, status) << form.back().first;
    }

    const std::string& path = FormClient::pathOf("uUpdateDB");
    const std::pair<std::string, long> tails[] = {
        {"&note=%FF", 400}, {"&note=%00", 400}, {"&note=%4", 400},
        {"&note", 400},     {"&wins=1", 400},   {"&note=" + std::string(40 * Router::largestBody, 'x'), 413}};
    for (const auto& [tail, status] : tails) {
        EXPECT_EQ(ana.send(path, wire::encodeForm(balances) + tail).status, status) << tail.substr(0, 20);
    }
    EXPECT_EQ(ana.send(path, std::nullopt).status, 405);
    EXPECT_EQ(ana.send("/nowhere", "").status, 404);
    EXPECT_EQ(server->account("Ana"), before);
}

TEST_F(Saves, OnlyTheLastOpponentTakesALeaversTrophiesAndOnlyOnce) {
    FormClient ana = player("Ana");
    FormClient bea = player("Bea");
    FormClient cid = player("Cid");
    arrange("Bea", [](Account& account) { account.trophies = 30; });
    const auto punishBea = [](FormClient& client, const char* trophies) {
        return client
            .postForm("uUpdateTPEN", with(client.form({{field::trophies, trophies}}), field::playerName, "Bea"))
            .status;
    };

    EXPECT_EQ(punishBea(ana, "24"), 403);
    server->recordMatch(ana.credential, bea.credential);
    EXPECT_EQ(punishBea(cid, "24"), 403);
    EXPECT_EQ(punishBea(ana, "-24"), 400);
    EXPECT_EQ(punishBea(ana, "1000"), 200);
    EXPECT_EQ(punishBea(ana, "24"), 403);
    EXPECT_EQ(server->account("Bea")->trophies, 6);

    server->recordMatch(bea.credential, cid.credential);
    server->recordMatch(ana.credential, bea.credential);
    server->recordMatch(ana.credential, "a device that came later");
    EXPECT_EQ(punishBea(ana, "24"), 403);
    EXPECT_EQ(punishBea(cid, "24"), 200);
    EXPECT_EQ(server->account("Bea")->trophies, 0);
}

}  // namespace
}  // namespace korvane::server
