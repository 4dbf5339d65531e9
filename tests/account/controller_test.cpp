/*
 * Runs the game under a harness and checks how it reacts to pauses, a lost connection, experience,
 * unknown cards, language tables and a saved record. A test typically changes the state through a
 * service, the manager or a script, lets the game run and then reads the screen, the posted forms,
 * the log or the server's account.
 */
#include <set>

#include <gmock/gmock.h>

#include "account/language.h"
#include "account/preference_keys.h"
#include "platform/device.h"
#include "platform/preferences.h"
#include "support/players.h"

namespace korvane {
namespace {

// In the last row, nine seconds and 1.01 make 10.01 after a pause notice that follows the loss of
// focus, and the game restarts; with those two notices swapped, it must not. That row has to stay
// last, as its restart leaves the scene loading.
TEST(Controller, OnlyALongPauseRestartsTheGame) {
    // p: a pause notice; l: focus lost; b: a sign-in begins; w: nine seconds; s: one more. Then focus returns.
    const std::pair<std::string_view, bool> cases[] = {{"ws", false},   {"pw", false},   {"lws", false},
                                                       {"pwsp", false}, {"plws", false}, {"bpws", false},
                                                       {"lpws", true}};
    Harness game;
    Player& ana = signUp(game, "Ana");
    for (const auto& [events, restarts] : cases) {
        // Set for each row anew, so that a sign-in from one row does not carry over to the next.
        managerOf(ana).isBuying = events.starts_with('b');
        for (const char event : events) {
            if (event == 'p') ana.app().notifyPause(true);
            if (event == 'l') ana.app().notifyFocus(false);
            if (event == 'w' || event == 's') ana.app().runFrame(event == 'w' ? 9 : 1.01);
        }
        ana.app().notifyFocus(true);
        EXPECT_EQ(ana.scene().loading(), restarts) << events;
    }
}

TEST(Controller, TheConnectionIsWatchedOnAndroidOnly) {
    Harness game;
    Player& ana = signUp(game, "Ana");
    ana.service<Device>().connectivity = Connectivity::Disconnected;
    game.wait(3);
    EXPECT_FALSE(ana.shown("alert"));

    ana.service<Device>().isAndroid = true;
    logInAgain(ana).untilShown("alert");
    EXPECT_EQ(ana.text("btn_alert1"), "TRY AGAIN");
    ana.tap("btn_alert_close");
    ana.untilScene(scenes::boot);
}

TEST(Controller, ExperienceRaisesTheLevelEverywhere) {
    Harness game;
    Player& ana = signUp(game, "Ana");
    const PostedForms posted(ana);
    for (const auto& [experience, level] : {std::pair{19, 1}, {120, 4}}) {
        managerOf(ana).experience = experience;
        managerOf(ana).upgradeLevel();
        EXPECT_EQ(stateOf(ana).playerLevel, level);
        EXPECT_EQ(ana.text("level_Text"), std::to_string(level));
    }
    // No frame has passed since the first call to upgradeLevel, so the saves of both rounds wait
    // here and leave as one form.
    game.frame();
    EXPECT_EQ(posted.to("/save/record").size(), 1U) << "one frame's saves travel as one step, the last of each kind";
    EXPECT_EQ(game.server().account("Ana")->level, 4);
    EXPECT_EQ(ana.text("levelNumber"), "4");
    EXPECT_EQ(ana.text("Castle/hpRow/current"), "2736");
    EXPECT_EQ(ana.text("Tower/hpRow/given"), "+126");
}

TEST(Controller, ASlotWithoutAKnownCardGetsItsDefault) {
    Harness game;
    Player& ana = signUp(game, "Ana");
    ana.service<Preferences>().setText(preference::deckCard(0), "cardKnight");
    // The name of a button is text but no card, so this slot must fall back just like the third,
    // which this test leaves unset.
    ana.service<Preferences>().setText(preference::deckCard(1), "btn_battle");
    EXPECT_THAT(logInAgain(ana).field("GameManager", "playerCards"),
                testing::StartsWith("cardKnight,cardOgre,cardWitch"));
}

TEST(Languages, BothHaveTheSameKeys) {
    Harness game;
    Lang& lang = game.player("Ana").service<Lang>();
    const auto keysOf = [&](std::string_view language) {
        lang.setLanguage(language);
        // A set drops duplicates, so the comparison cannot see a key that stands twice; the frame
        // at the end can.
        std::set<std::string> keys;
        for (const auto& [name, text] : lang.strings()) keys.insert(name);
        return keys;
    };
    EXPECT_THAT(keysOf(language::spanish), testing::ContainerEq(keysOf(language::english)));
    game.frame();  // A key that is there twice is an error in the log.
}

TEST(DebugSave, TheRecordComesBackInALaterRun) {
    Harness game;
    game.script("player Ana _DebugSave\nwait 0.1\ntap Load\nwait 0.1");
    EXPECT_FALSE(game.current().logged("Loaded Game"));
    game.script("tap Save\nwait 0.1\nquit\nplayer Ana _DebugSave\nwait 0.1\ntap Load\nwait 0.1");
    EXPECT_TRUE(game.current().logged("Loaded Game: MySaveGame"));
    EXPECT_TRUE(game.current().logged("8"));
}

}  // namespace
}  // namespace korvane
