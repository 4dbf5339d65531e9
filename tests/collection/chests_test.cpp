/*
 * Follows chests from being won, through unlocking and opening, to the cards and coins they leave
 * in the stored account. Most tests set up Ana's record, tap through the menu, then compare the
 * backend's copy with the numbers expected. Time is moved on the server clock, followed by a new
 * login or a shortened countdown, so hours pass without waiting. Two plain tests cover the parsing
 * of a chest reply and the text of the countdown.
 */
#include <numeric>

#include <gmock/gmock.h>

#include "collection/chests/chest_contents.h"
#include "collection/widgets/count_down.h"
#include "platform/rooms/rooms.h"
#include "support/canned_server.h"
#include "support/players.h"

namespace korvane {
namespace {

using rules::ChestKind;

class Chests : public testing::Test {
protected:
    void give(server::ChestSlots slots) {
        changeAccount(ana, [&](server::Account& account) { account.chests = slots; });
    }
    /// As if that much time had passed with the game closed.
    void comeBackAfter(double seconds) {
        // The clock has to move before the login, so that the menu is loaded with the later time.
        game.server().clock().advance(seconds);
        logInAgain(ana);
    }
    // Waits out the opening, then taps once a frame until the prize is gone. It does nothing if no
    // prize is showing after 1.3 seconds.
    void tapThroughReveal() {
        for (game.wait(1.3); ana.shown("prize"); game.frame()) ana.tap("btn_reveal");
    }
    server::Account stored() { return game.server().account("Ana").value(); }
    int storedCopies() {
        const auto cards = stored().cards;
        return std::accumulate(cards.begin(), cards.end(), 0, [](int sum, auto card) { return sum + card.count; });
    }

    // What a fresh account holds before any chest is opened. The tests add their chests' yields to
    // it, so a change in the starting cards has to be followed here.
    static constexpr int deckCopies = 8;

    // Declared before ana, which refers to a player living inside it.
    Harness game;
    Player& ana = signUp(game, "Ana");
};

TEST(ChestReply, IsReadWholeOrNotAtAll) {
    // The first field is the coins, where spaces around the number are allowed. The second is not
    // read as a number, as the x shows. After that come entries of card and count, each closed by
    // a comma: an unclosed last entry is dropped, while a missing or negative count rejects the
    // whole reply.
    const std::pair<const char*, std::optional<ChestContents>> cases[] = {
        {" 120 ,x,cardArchers_4,cardFireBall_1,", ChestContents{120, {{"cardArchers", 4}, {"cardFireBall", 1}}}},
        {"50,0,", ChestContents{50}},
        {"50,0,cardOgre_2", ChestContents{50}},
        {"", {}},
        {"many,0,", {}},
        {"50,0,cardOgre,", {}},
        {"50,0,cardOgre_1,cardBomb_-1,", {}},
    };
    for (const auto& [reply, contents] : cases) {
        const auto parsed = parseChestContents(reply);
        EXPECT_EQ(parsed ? std::optional(*parsed) : std::nullopt, contents) << reply;
    }
}

TEST(ChestClock, DropsFractionsAndWholeDays) {
    // 14000 seconds are 3 hours (10800), 53 minutes (3180) and 20 seconds. In the last case 90000
    // is a day of 86400 plus one hour, and only the hour is shown.
    EXPECT_EQ(clockText(14000), "03:53:20");
    EXPECT_EQ(clockText(59.9), "00:00:59");
    EXPECT_EQ(clockText(90000), "01:00:00");
}

TEST_F(Chests, AWinFillsTheFirstEmptySlotOnce) {
    changeAccount(ana, [](server::Account& account) {
        account.chests = {ChestKind::Big, {}, ChestKind::Big, {}};
        account.unclaimedChests = 1;
    });
    logInAgain(ana);
    // Slots 1 and 3 were both empty. A chest claimed twice would have turned up in slot 3 as well.
    EXPECT_TRUE(stored().chests[1]);
    EXPECT_FALSE(stored().chests[3]);
}

TEST_F(Chests, OneUnlocksByTimeWhileGemsOpenAnother) {
    give({ChestKind::Normal, ChestKind::Big, ChestKind::SuperMagical});
    // Slot A unlocks by time, which leaves gems as the only way into the others. Ana has 100, so
    // the 140 for slot C are refused and both dialogs are closed again. Slot B then costs 46,
    // which leaves 54.
    game.script(R"(
        tap chestUnlockA
        tap btn_start_unlock
        tap chestUnlockC
        expect 140 text gemPrice
        tap btn_open_now
        tap btn_no_gems_close
        tap btn_gems_close
        tap chestUnlockB
        tap btn_open_now
        expect 54 text gem_Text
    )");
    // All is stored before the first card is seen.
    EXPECT_EQ(stored().gems, 54);
    EXPECT_EQ(stored().coins, 400);
    EXPECT_EQ(storedCopies(), deckCopies + 23);
    EXPECT_EQ(stored().chests, (server::ChestSlots{ChestKind::Normal, {}, ChestKind::SuperMagical}));

    // Ten seconds or so before the chest is due, so it is first seen unlocking and then becomes
    // ready with the menu open.
    comeBackAfter(13990);
    EXPECT_TRUE(ana.shown("chestUnlockA/unlocking"));
    ana.untilShown("chestUnlockA/ready");
    EXPECT_EQ(ana.text("chestUnlockA/openText"), "Open Chest");
    // A chest that was ready when the menu loaded carries another caption than one whose countdown
    // ended in view.
    EXPECT_EQ(logInAgain(ana).text("chestUnlockA/openText"), "OPEN");
    ana.tap("chestUnlockA");
    tapThroughReveal();
    // The gems are unchanged because the waiting time was served. The 4 new copies come on top of
    // the 23 from slot B.
    EXPECT_EQ(stored().gems, 54);
    EXPECT_EQ(storedCopies(), deckCopies + 23 + 4);
    EXPECT_FALSE(stored().unlockingSlot);
}

TEST_F(Chests, ACountdownThatEndsInTheMenuOpensForNothing) {
    give({ChestKind::Normal});
    game.script("tap chestUnlockA\ntap btn_start_unlock");
    comeBackAfter(13995);
    ana.untilShown("chestUnlockA/ready");
    ana.tap("chestUnlockA");
    EXPECT_TRUE(ana.shown("canvasNormal"));
    EXPECT_EQ(stored().gems, 100);
}

TEST_F(Chests, TheRevealGoesFromTheLastCardToTheCoinsAndSkipsAStranger) {
    give({ChestKind::Normal});
    {
        // Answers the fetch with a fixed reply. The short wait belongs inside the block, since the
        // reply has to arrive while this object is alive.
        const CannedServer canned(ana.service<Http>(), "40,3,cardOgre_3,cardMummy_9,cardMole_1,");
        ana.get<chestSpecial>("chestUnlockA").calcCards();
        game.wait(0.1);
    }
    game.script("tap chestUnlockA\ntap btn_start_unlock\ntap chestUnlockA\ntap btn_open_now\nwait 1.3");
    // Cards appear in the reverse order of the reply, with the coins last. cardMummy gets no step.
    // The owned figures are those from before the chest, and the effect shows for the legendary
    // card alone.
    for (const char* step :
         {"Mole, Legendary, Troop, Cards 0, Obtained 1, true", "Ogre, Rare, Troop, Cards 1, Obtained 3, false",
          "Coins, Resource Card, , Coins 100, Obtained 40, false"}) {
        EXPECT_EQ(
            fmt::format("{}, {}, {}, {}, {}, {}", ana.text("prizeName"), ana.text("prizeRarity"), ana.text("prizeKind"),
                        ana.text("prizeOwned"), ana.text("prizeObtained"), ana.shown("legendFX")),
            step);
        ana.tap("btn_reveal");
    }
    EXPECT_FALSE(ana.shown("canvasNormal"));
    // 3 Ogres and 1 Mole, with nothing counted for the unknown card. The Ogre shows 4 because one
    // was already in the deck.
    EXPECT_EQ(storedCopies(), deckCopies + 4);
    EXPECT_EQ(ana.field("cardAmount", "cardHas", "cardOgre"), "4");
    EXPECT_EQ(ana.field("Button", "interactable", "cardMole"), "true");
}

TEST_F(Chests, WithoutItsContentsAChestStaysShutAndCostsNothing) {
    give({ChestKind::Normal});
    game.script("tap chestUnlockA\ntap btn_start_unlock");
    // The server is away only while the contents are fetched. It is back before the chest is
    // tapped, so what fails is the opening without contents, not the connection.
    game.stopServer();
    ana.get<chestSpecial>("chestUnlockA").calcCards();
    game.wait(0.1);
    game.startServer();

    game.script("tap chestUnlockA\ntap btn_open_now\nexpect 100 text gem_Text\ntap btn_stuck_close");
    EXPECT_TRUE(stored().chests[0]);
    // The second try finds the contents and only now are 23 gems taken.
    game.script("tap chestUnlockA\ntap btn_open_now\nexpect 77 text gem_Text\nuntil shown canvasNormal");
}

TEST_F(Chests, FullSlotsAskBeforeABattle) {
    give({ChestKind::Big, ChestKind::Big, ChestKind::Big, ChestKind::Big});
    ana.tap("btn_battle");
    EXPECT_FALSE(ana.service<Rooms>().isConnected());
    ana.tap("btn_battle_anyway");
    EXPECT_TRUE(ana.service<Rooms>().isConnected());
    EXPECT_TRUE(ana.shown("battleMessage"));
}

TEST_F(Chests, TenCrownsOpenTheCrownChestOnce) {
    changeAccount(ana, [](auto& account) { account.crowns = 9; }).tap("btn_crownchest");
    EXPECT_FALSE(ana.shown("canvasCrown"));

    changeAccount(ana, [](auto& account) { account.crowns = 12; });
    // The display stops at 10 although 12 crowns are stored.
    EXPECT_EQ(ana.text("btn_crownchest/has"), "10");
    ana.tap("btn_crownchest");
    tapThroughReveal();
    ana.tap("btn_crownchest");
    // Opening resets the crowns to 0, the surplus included. The second tap therefore yields
    // nothing, and the copies rise by 20 only once.
    EXPECT_EQ(stored().crowns, 0);
    EXPECT_EQ(storedCopies(), deckCopies + 20);
}

TEST_F(Chests, TheFreeChestComesBackAndIsNotUsedUpByAnotherSave) {
    EXPECT_EQ(ana.text("in_Txt"), "Open Chest!");
    ana.tap("btn_freechest");
    tapThroughReveal();
    EXPECT_THAT(stored().coins, testing::AllOf(testing::Gt(100), testing::Lt(120)));
    EXPECT_GE(storedCopies(), deckCopies + 3);
    // The seconds are left out of the comparison because some pass during the reveal.
    EXPECT_THAT(ana.text("fcTimer"), testing::StartsWith("03:53:"));

    game.server().clock().advance(rules::freeChestSeconds);
    // The countdown in the menu does not follow the moved server clock, so it is brought to its
    // end separately.
    ana.get<CountDown>("fcTimer").timeLeft = 0.1;
    game.wait(1);
    EXPECT_EQ(ana.text("in_Txt"), "Open Chest");
    // A save of something else while the free chest is waiting must leave it waiting at the next
    // login.
    managerOf(ana).updateQty();
    EXPECT_EQ(logInAgain(ana).text("in_Txt"), "Open Chest!");
}

TEST_F(Chests, QuittingInTheMiddleOfTheFreeChestLosesNothing) {
    ana.tap("btn_freechest");
    // No card has been revealed yet, so the reward must already be on its way to the account when
    // the chest is tapped.
    game.quit();
    EXPECT_GT(stored().coins, 100);
}

TEST_F(Chests, LeavingTheSceneInTheMiddleOfTheFreeChestLosesNothing) {
    ana.tap("btn_freechest");
    logInAgain(ana);  // As the long pause, the other device's dialog or a lost connection does.
    EXPECT_GT(stored().coins, 100) << "the coins come last";
}

TEST_F(Chests, ABoughtChestOpensOnceItsContentsAreIn) {
    int copies = deckCopies;
    // Under its own name a panel finds its fetcher itself; under any other it is given one.
    for (const auto& [panel, name, cards] :
         {std::tuple{"panelcanvasMagical", "gift", 56}, {"panelcanvasBig", "panelcanvasBig", 23}}) {
        ana.scene().create(ana.scene().templateNamed(panel)).setName(name);
        // The button stays dead until the contents have arrived, which the wait of 1.2 seconds
        // allows for.
        EXPECT_EQ(ana.field("Button", "interactable", "btn_open_bought"), "false");
        EXPECT_THAT(ana.get<chestSpecial>(name).cardsInside, testing::AnyOf(2, 3));
        game.script("wait 1.2\ntap btn_open_bought");
        tapThroughReveal();
        // Both chests go to the same account, so the total builds up: 8 + 56 = 64 after the first,
        // 87 after the second.
        copies += cards;
        EXPECT_EQ(storedCopies(), copies);
        EXPECT_FALSE(ana.shown(name));
    }
}

TEST_F(Chests, TheProfileAndTheArenaTableFollowTheRecord) {
    changeAccount(ana, [](server::Account& account) {
        // One record feeds both screens: the trophies give the arena and the highest score, and
        // the level gives the tower figures.
        account.setTrophies(850);
        account.level = 13;
        account.experience = 90000;
    });
    game.script(R"(
        expect "ARENA 3" text arenaRibbon
        tap btn_profile
        expect 850 text highesttrophies_Text
        expect 8 text cardsfound_Text
        expect 5832 text Castle/hp
        expect 1 text Castle/speed
        expect 7.5 text Tower/range
        expect "Tower Levels 13" text Tower/levels
        tap btn_profile_close
        tap btn_arena
        expect x25-35 text normal-row/coinYield
        tap btn_arena8
        expect "Arena Level 8" text arenaTable/window/label
        expect 2301+ text trophyBand
        expect x5200 text supermagical-row/coinYield
        expect x64 text crownchest-row/cardYield
    )");
}

}  // namespace
}  // namespace korvane
