/*
 * Drives sign-up, login and saving over HTTP and compares the raw answers with what the server
 * then holds. Each client stands for one device with a random credential of its own, so two
 * clients named Ana are two devices asking for one account. A login answers with the record and
 * token that a later save has to carry, so the tests that save log in first.
 */
#include "platform/wire/games_calls.h"
#include "server/backend/backend_fixture.h"

namespace korvane::server {
namespace {

using namespace testing;
namespace games = wire::games;

class Accounts : public BackendTest {
protected:
    // Returns the raw answer: in these tests "0" when no account is found for the asker, or "1,"
    // and the account's name.
    static std::string check(FormClient& client, const std::string& displayName, const char* address = "ucheckUserEx") {
        return client.post(address, {{field::displayName, displayName}}).text;
    }
};

TEST_F(Accounts, OnlyTheServersVersionMayPlay) {
    const Data& settings = FormClient::settings();
    // The request key stays the same in both calls, so only the version decides the answer.
    const auto ask = [&](const std::string& version) {
        return device("")
            .postForm("uPing", {{"fieldone", settings["requestKey"].text()}, {"appVersion", version}})
            .text;
    };
    EXPECT_EQ(ask(settings["appVersion"].text()), " 1");
    // Three parts split at the commas: the first may be anything, the last has to be exactly 2.
    EXPECT_THAT(split(ask("0.9"), ','), ElementsAre(_, HasSubstr("version"), "2"));
    EXPECT_THAT(device("").send(settings["storePage"].text(), std::nullopt).text, HasSubstr("To update"));
}

TEST_F(Accounts, ANewPlayerStartsWithTheDefaultDeck) {
    const auto record = player("Ana").logIn();
    EXPECT_THAT(std::tuple(record.name, record.coins, record.gems, record.level, record.arena, record.clanName),
                FieldsAre("Ana", 100, 100, 1, 1, ""));
    EXPECT_TRUE(record.freeChestReady);
    for (int card = 0; card < rules::cardCount; ++card) {
        EXPECT_EQ(record.cards[card].level, 1);
        // A reserve card has level 1 like the others but starts as not found.
        EXPECT_EQ(record.cards[card].found, !FormClient::catalogue()[card].reserve) << card;
    }
    EXPECT_THAT(record.requestableCommons, ElementsAre("cardArchers", "cardLepperchaun"));
    EXPECT_THAT(record.requestableRares, ElementsAre("cardFireBall", "cardOgre", "cardMusqueteer"));
}

TEST_F(Accounts, ANameIsTakenWhateverItsCase) {
    FormClient ana = device("Ana");
    EXPECT_EQ(ana.signUp().text, "1");
    // The same device repeating its sign-up is answered with success again. The next lines call
    // device() anew, which brings another credential, and get "existing".
    EXPECT_EQ(ana.signUp().text, "1") << "the first answer may have been lost";
    EXPECT_EQ(device("Ana").signUp().text, "existing");
    EXPECT_EQ(device("aNA").signUp().text, "existing");
    // A comma also separates the parts of answers such as "1,Ana", so it cannot be part of a name.
    for (const char* name : {"", "a,b", "x'; DROP TABLE players; --"}) EXPECT_EQ(device(name).signUp().status, 400);

    FormClient anonymous = device("Bea");
    anonymous.credential = "short";
    EXPECT_EQ(anonymous.signUp().status, 401);
    EXPECT_FALSE(server->account("Bea"));
}

TEST_F(Accounts, AStrangerWhoKnowsNameAndTokenGetsNothing) {
    FormClient ana = device("Ana");
    const std::string displayName = ana.call(games::signIn())->profile.name;
    ana.signUp();
    auto record = ana.logIn();
    // Taken after Ana's own login, so that only the stranger's requests lie between this and the
    // comparison at the end.
    const auto before = server->account("Ana");
    // The account holds 100 coins, so a save that got through would show up as a difference.
    record.coins = 0;

    FormClient stranger = device("Ana");
    EXPECT_EQ(check(stranger, displayName), "0");
    // The stranger asks about Ana's display name both before and after having an identity, as
    // either state could be answered differently.
    const std::string ownName = stranger.call(games::signIn())->profile.name;
    EXPECT_EQ(check(stranger, displayName), "0");
    EXPECT_EQ(check(stranger, ownName, "ucheckUser"), "0");
    // The right token from the wrong device gets the same answer as an empty credential and as a
    // name that has no account, so the answer does not tell which it was.
    EXPECT_EQ(stranger.post("uLogin", {}, {{"playerg", record.loginToken}}).text, "0x000");
    EXPECT_EQ(stranger.postForm("uUpdateDB", stranger.recordSave(record)).status, 403);
    EXPECT_EQ(stranger.postForm("uUpdateCardsQty", stranger.cardTableSave(record)).status, 403);
    EXPECT_EQ(stranger.postForm("uUpdateChests", stranger.chestSave({}, "", 0)).status, 403);
    stranger.credential = "";
    EXPECT_EQ(stranger.post("uLogin").text, "0x000");
    EXPECT_EQ(device("Nobody").post("uLogin").text, "0x000");
    EXPECT_EQ(server->account("Ana"), before);
}

TEST_F(Accounts, AnIdentityCarriesTheAccountToASecondDeviceAndTheFirstIsTold) {
    FormClient first = device("Ana");
    const games::SignIn identity = *first.call(games::signIn());
    // The identity exists before the account does, hence "0". Once the first device has signed up,
    // the same question from the second is answered with "1,Ana".
    EXPECT_EQ(check(first, identity.profile.name), "0");
    first.signUp();
    auto onFirst = first.logIn();

    FormClient second = device("");
    ASSERT_TRUE(second.call(games::signInAs(identity.profile.name, identity.secret))->signedIn);
    EXPECT_EQ(check(second, identity.profile.name), "1,Ana");
    // This client was made without a name and takes the one that the check returned before it logs
    // in.
    second.name = "Ana";
    second.logIn();

    onFirst.coins = 5;
    // The second login has outdated this record. The answer is "1", not the "saved" of a save that
    // was kept, the card table gets 409, and the next login still shows 100 coins instead of 5.
    EXPECT_EQ(first.postForm("uUpdateDB", first.recordSave(onFirst)).text, "1");
    EXPECT_EQ(first.postForm("uUpdateCardsQty", first.cardTableSave(onFirst)).status, 409);
    EXPECT_EQ(first.logIn().coins, 100);
}

TEST_F(Accounts, AnIdentityWithNoAccountTakesTheDevicesOwn) {
    FormClient ana = player("Ana");
    const std::string displayName = ana.call(games::signIn())->profile.name;
    EXPECT_EQ(check(ana, displayName, "ucheckUser"), "1,Ana");
    // Without a name of its own to send, the client can only get "Ana" back from what the server
    // has kept.
    ana.name = "";
    EXPECT_EQ(check(ana, displayName), "1,Ana");
}

TEST_F(Accounts, AnOldTokenStillLogsInButNoLongerSaves) {
    FormClient ana = player("Ana");
    auto old = ana.logIn();
    // An unknown token does not stop the login. It yields a new record, which makes `old` the
    // outdated one: saving that changes nothing, while saving `fresh` is answered with "saved".
    const auto fresh = rules::parsePlayerRecord(ana.post("uLogin", {}, {{"playerg", "long gone"}}).text);
    ASSERT_TRUE(fresh);
    old.coins = 5;
    EXPECT_EQ(ana.postForm("uUpdateDB", ana.recordSave(old)).text, "1");
    EXPECT_EQ(server->account("Ana")->coins, 100);
    EXPECT_EQ(ana.postForm("uUpdateDB", ana.recordSave(*fresh)).text, "saved");
}

TEST_F(Accounts, NoSecretIsStoredOrLogged) {
    if (!options.databaseUrl.empty()) GTEST_SKIP() << "reads the SQLite file";
    FormClient ana = player("Ana");
    const std::string secret = ana.call(games::signIn())->secret;
    const auto record = ana.logIn();
    // Puts the token where a number belongs, so that a log line quoting the bad value would give
    // it away.
    ana.postForm("uUpdateDB", with(ana.recordSave(record), field::coins, record.loginToken));
    server->recordMatch(ana.credential, "another device's credential");
    // Ends the server before its file is read, so that no write comes after the reading.
    server.reset();

    const Path file = folder.path() / "server.sqlite";
    EXPECT_EQ(status(file).permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string kept = readFile(file).value() + logged();
    // Finding a known text shows that there is real content to search. On an empty string the
    // checks below would pass as well.
    EXPECT_NE(kept.find("Perú"), std::string::npos);
    for (const std::string& text : {ana.credential, secret, record.loginToken})
        EXPECT_EQ(kept.find(text), std::string::npos);
}

}  // namespace
}  // namespace korvane::server
