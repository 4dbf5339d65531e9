/*
 * Takes the game through its start, sign-up, login, change of device and saving against a server
 * that the test can stop, replace with a canned reply or inspect. The tests drive the player's
 * screens by taps and typed text, and check what is shown, what the preferences keep and which
 * forms are posted. Several depend on an order of calls: recorders for forms are set up before the
 * requests they are to catch, and the server's answers are switched before the screen that asks
 * for them is loaded.
 */
#include <gmock/gmock.h>

#include "account/preference_keys.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/games/games_service.h"
#include "platform/preferences.h"
#include "support/canned_server.h"
#include "support/players.h"

namespace korvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr const char* key = "korvane-forms-1";

// Reads the first waiting alert; with none it gives an empty title, which a test can compare to
// show that nothing was raised.
std::string alertTitle(const Player& player) {
    const auto& alerts = player.service<Dialogs>().waiting();
    return alerts.empty() ? "" : alerts.front().title;
}

TEST(Boot, TheFormsOfAFirstAndASecondStart) {
    Harness game;
    std::optional<PostedForms> posted;
    // The recorder goes in through the setup callback, so that it also catches the requests of the
    // first start. It needs a player to attach to, hence the optional.
    game.player("Ana", {}, [&](Player& player) { posted.emplace(player); });
    Player& ana = signUp(game, "Ana");
    const std::string token = ana.service<Preferences>().secret(preference::loginToken);
    logInAgain(ana);

    const std::string alias = ana.service<GamesService>().displayName();
    EXPECT_EQ(posted->to("/version").at(0), (Form{{"fieldone", key}, {"appVersion", "1.0.0"}}));
    EXPECT_THAT(posted->to("/account/find"), ElementsAre(Form{{"key", key}, {"player", ""}, {"alias", alias}}));
    EXPECT_THAT(posted->to("/sign-up"),
                ElementsAre(Form{{"key", key}, {"player", "Ana"}, {"country", "International"}}));
    // The first login follows the sign-up and carries no token; the second, after the restart,
    // must send the one that was stored.
    EXPECT_THAT(posted->to("/login"), ElementsAre(Form{{"key", key}, {"player", "Ana"}},
                                                  Form{{"key", key}, {"player", "Ana"}, {"playerg", token}}));
    EXPECT_FALSE(ana.logged(token));
    EXPECT_EQ(ana.scene().findAll("GlobalControl").size(), 1U);
}

TEST(Boot, OnlyTheExactAnswerOpensTheMenu) {
    // The second field of a reply is the text to show and the third picks the button: 1 gives
    // Retry and 2 Update. A bare 1 has neither field and is treated as no answer.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"1", "The server does not answer.", "Retry"},
        {"0,Back soon,1,more", "Back soon", "Retry"},
        {"0,Too old,2", "Too old", "Update"},
    };
    Harness game;
    Player& ana = game.player("Ana");
    for (const auto& [reply, text, button] : cases) {
        const CannedServer canned(ana.service<Http>(), reply);
        ana.scene().load(scenes::boot);
        game.wait(3);
        EXPECT_EQ(ana.scene().name(), scenes::boot) << reply;
        EXPECT_EQ(ana.text("alertText"), text);
        EXPECT_EQ(ana.text("btn_alert1"), button);
        // Otherwise the alert of this reply would still be up when the next one is checked.
        ana.service<Dialogs>().dismiss();
    }
    EXPECT_EQ(ana.service<Device>().openedAddresses().size(), 1U);
}

TEST(Boot, EveryStepCanBeRetriedOnceTheServerIsBack) {
    Harness game;
    game.stopServer();
    Player& ana = game.player("Ana");
    const auto retryAfter = [&](std::string_view title) {
        ana.untilShown("alert");
        EXPECT_EQ(alertTitle(ana), title);
        // The server has to be up before the tap, since the tap is what sends the request again.
        game.startServer();
        ana.tap("btn_alert1");
    };
    retryAfter("Attention");
    // A second is enough for the retried step to get through; the stop then hits the step after
    // it, which has another title.
    game.wait(1);
    game.stopServer();
    retryAfter("Connection Error");

    ana.untilShown("nameInput");
    ana.type("nameInput", "Ana");
    game.stopServer();
    ana.tap("btn_signup");
    ana.untilShown("signUpFailed");
    EXPECT_FALSE(ana.service<Preferences>().has(preference::playerName));

    game.startServer();
    ana.tap("btn_signup");
    EXPECT_EQ(untilLoggedIn(ana).text("coin_Text"), "100");
}

TEST(SignUp, ANameMustBeWellFormedAndFree) {
    Harness game;
    signUp(game, "Ana");
    Player& other = game.player("other");
    other.untilShown("nameInput");
    // The third value is what stays in the field: a digit in front is refused but left there, the
    // comma, blank and full stop are filtered out, and a name that differs from a taken one in
    // case alone is cleared.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"9lives", "nameInvalid", "9lives"}, {"a, b.", "nameInvalid", "ab"}, {"ANA", "nameTaken", ""}};
    for (const auto& [typed, problem, left] : cases) {
        other.type("nameInput", typed);
        other.tap("btn_signup");
        other.untilShown(problem);
        EXPECT_EQ(other.text("nameInput"), left);
    }
    EXPECT_FALSE(other.service<Preferences>().has(preference::playerName));
}

TEST(SignUp, ALetterThatNoNameMayHaveIsRefusedWithTheRule) {
    Harness game;
    Player& sofia = game.player("Sofia");
    const std::pair<const char*, const char*> languages[] = {{"English", "A to Z"}, {"Spanish", "A a la Z"}};
    for (const auto& [language, rule] : languages) {
        sofia.untilShown("nameInput");
        sofia.service<Preferences>().setText(preference::language, language);
        sofia.scene().load(scenes::boot);
        // Wait for the boot scene itself, or the name field from before the restart could satisfy
        // the next wait.
        game.until([&] { return sofia.scene().name() == scenes::boot; }, "the restart");
        sofia.untilShown("nameInput");
        EXPECT_FALSE(sofia.shown("nameLetters"));
        sofia.type("nameInput", "Sofía");
        EXPECT_EQ(sofia.text("nameInput"), "Sofa");
        EXPECT_TRUE(sofia.shown("nameLetters")) << language;
        EXPECT_THAT(sofia.text("nameLetters"), testing::HasSubstr(rule));
    }
    EXPECT_FALSE(sofia.service<Preferences>().has(preference::playerName));
}

TEST(Login, AShortRecordAppliesNothingAndLetsNothingBeSaved) {
    Harness game;
    Player& ana = signUp(game, "Ana");
    const PostedForms posted(ana);
    {
        // The record is cut to 120 characters, so it ends early. The block limits the canned reply
        // to the first attempt: the retry further down must reach the real server again.
        const CannedServer canned(ana.service<Http>(), rules::PlayerRecord{.trophies = 900}.format().substr(0, 120));
        ana.scene().load(scenes::menu);
        ana.untilShown("alert");
    }
    managerOf(ana).updateQty();
    managerOf(ana).updateDB();
    managerOf(ana).chests.upChest("");
    EXPECT_EQ(stateOf(ana).tp, 0);
    for (const char* save : {"/save/cards", "/save/record", "/save/chests"}) EXPECT_THAT(posted.to(save), IsEmpty());

    ana.tap("btn_alert1");
    EXPECT_FALSE(untilLoggedIn(ana).shown("loadingDiv"));
}

TEST(Login, AStrangerIsRefusedAndMaySignUpAnew) {
    Harness game;
    signUp(game, "Ana");
    // The device knows the name but holds no token for it, which is what a login has to refuse.
    // The card it claims to own must be gone after a sign-up under another name.
    Player& thief = game.player("thief", {}, [](Player& player) {
        player.service<Preferences>().setText(preference::playerName, "Ana");
        player.service<Preferences>().setInteger("cardGolem", 1);
    });
    thief.untilShown("alert");
    EXPECT_FALSE(managerOf(thief).recordApplied);

    thief.tap("btn_alert2");
    thief.type("nameInput", "Honest");
    thief.tap("btn_signup");
    EXPECT_EQ(managerOf(untilLoggedIn(thief)).playerEntries.name, "Honest");
    EXPECT_FALSE(thief.service<Preferences>().has("cardGolem"));
}

TEST(GamesLink, ADeviceThatLostItsSealKeyFindsItsAccountAgainThroughItsIdentity) {
    Harness game;
    Player& ana = changeAccount(signUp(game, "Ana"), [](auto& account) { account.coins = 777; });
    ana.tap("btn_settings");
    ana.tap("btn_pass");
    const std::string name = ana.text("passName");
    const std::string secret = ana.text("passSecret");
    game.quit();
    // Only the key goes; the rest of the device's folder stays as the first run left it.
    std::filesystem::remove(game.folder() / "Ana" / "seal.key");

    Player& again = game.player("Ana");
    again.untilShown("alert");
    EXPECT_EQ(again.text("btn_alert3"), "Games identity");
    again.tap("btn_alert3");
    again.untilShown("signInSheet");
    again.tap("btn_sign_in_close");
    again.untilShown("alert");
    again.tap("btn_alert3");
    again.untilShown("signInSheet");
    again.type("identityName", name);
    again.type("identitySecret", secret);
    again.tap("btn_sign_in");
    EXPECT_EQ(untilLoggedIn(again).text("coin_Text"), "777");
}

TEST(GamesLink, AnAccountMovesToASecondDeviceAndTheFirstIsTold) {
    Harness game;
    Player& first = changeAccount(signUp(game, "Ana"), [](auto& account) { account.coins = 777; });
    first.tap("btn_settings");
    first.tap("btn_pass");

    Player& second = signUp(game, "Spare");
    // The script drives the player started last, the second device. Each way of backing out,
    // closing the confirmation, a wrong secret and closing the sheet, must leave the link
    // disconnected.
    game.script(R"(
        tap btn_settings
        tap btn_games
        until shown confirmAccount
        tap btn_confirm_close
        tap btn_games
        expect "Disconnected  " text btn_games
        tap btn_games
        until shown signInSheet
        type identitySecret wrong
        tap btn_sign_in
        until shown signInRefused
        tap btn_sign_in_close
        wait 0.1
        expect "Disconnected  " text btn_games
        tap btn_games
        until shown signInSheet
    )");
    second.type("identityName", first.text("passName"));
    second.type("identitySecret", first.text("passSecret"));
    game.script("tap btn_sign_in\nuntil shown confirmAccount\ntap btn_confirm_account\nuntil scene _preload");
    EXPECT_EQ(untilLoggedIn(second).text("coin_Text"), "777");

    // The first device still runs with its old login. Its 5 coins must not reach the server, which
    // keeps 777, and it is told to log in again.
    managerOf(first).Coins = 5;
    managerOf(first).updateQty();
    managerOf(first).updateDB();
    game.wait(0.1);
    EXPECT_EQ(alertTitle(first), "Please ReLogin");
    EXPECT_EQ(game.server().account("Ana")->coins, 777);
    first.tap("btn_alert1");
    EXPECT_EQ(untilLoggedIn(first).text("coin_Text"), "777");
    EXPECT_EQ(alertTitle(first), "");
}

TEST(GamesLink, TheSavedGameTakesTheCoinsOnceAndThenGivesThemBack) {
    Harness game;
    Player& ana = signUp(game, "Ana");
    ana.tap("btn_settings");
    // With 250 the first pass stores the coins, with 7 the second finds them stored and brings
    // them back, so both end at 250.
    for (const int coins : {250, 7}) {
        managerOf(ana).Coins = coins;
        game.script("tap btn_saved_game\ntap btn_confirm_saved_game\nwait 0.1");
        EXPECT_EQ(managerOf(ana).Coins, 250);
    }
}

TEST(Saves, EachFormHasItsFieldsInOrderAndOutlivesTheGame) {
    Harness game;
    Player& ana = changeAccount(signUp(game, "Ana"), [](auto& account) {
        account.trophies = 30;
        account.crowns = 7;
        account.wins = 2;
    });
    GameManager& gm = managerOf(ana);
    const std::string token = ana.service<Preferences>().secret(preference::loginToken);
    {
        const PostedForms posted(ana);
        gm.Coins = 11;
        gm.Gems = 22;
        gm.cardsQty[0] = 5;
        ana.service<Preferences>().setInteger("cardSkelly", 1);
        gm.updateQty();
        gm.updateTP();
        gm.chests.upChest("big");
        // Unlike the plain calls above, updateTPEN gives back a routine, which is handed to start
        // to be run.
        gm.start(gm.updateTPEN("Ben", 24));
        game.frame();

        // clang-format off
        EXPECT_THAT(posted.to("/save/record"), ElementsAre(Form{
            {"key", key}, {"player", "Ana"}, {"trophies", "30"}, {"crowns", "7"}, {"coins", "11"}, {"level", "1"},
            {"gems", "22"}, {"wins", "2"}, {"playerg", token}}));
        EXPECT_THAT(posted.to("/save/trophies"), ElementsAre(Form{
            {"key", key}, {"player", "Ana"}, {"trophies", "30"}, {"crowns", "7"}, {"wins", "2"}}));
        EXPECT_THAT(posted.to("/save/opponent-trophies"), ElementsAre(Form{
            {"key", key}, {"player", "Ben"}, {"trophies", "24"}}));
        EXPECT_THAT(posted.to("/save/chests"), ElementsAre(Form{
            {"key", key}, {"player", "Ana"}, {"chestA", ""}, {"chestB", ""}, {"chestC", ""}, {"chestD", ""},
            {"unlockingSlot", ""}, {"unlocking", "0"}, {"chestKind", "big"}, {"gemsLeft", "22"}}));
        const Form table = posted.to("/save/cards").at(0);
        // Card 0 stands at 2, 53 and 104, as the groups of counts and levels hold 51 fields each.
        // The closing seven begin at 146, and 146 + 7 gives 153.
        ASSERT_EQ(table.size(), 153U);
        EXPECT_THAT(table[2], Pair("cardSkelly", "5"));
        EXPECT_THAT(table[53], Pair("cardSkellyLevel", "1"));
        EXPECT_THAT(table[104], Pair("cardSkellyFound", "1"));
        EXPECT_EQ(Form(table.begin() + 146, table.end()), (Form{
            {"distinctCards", "9"}, {"freeChestTaken", "False"}, {"gems", "22"}, {"coins", "11"}, {"crowns", "7"},
            {"experience", "0"}, {"trophies", "30"}}));
        // clang-format on
    }
    // No frame runs between this save and the quit, so the quit itself has to see it delivered.
    gm.Coins = 12;
    gm.updateDB();
    game.quit();
    EXPECT_EQ(game.server().account("Ana")->coins, 12);
    EXPECT_EQ(game.server().account("Ana")->cards[0].count, 5);
}

}  // namespace
}  // namespace korvane
