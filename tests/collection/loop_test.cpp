// The round that brings a player back, by real taps, with the game closed and opened again after each stage.
#include <gtest/gtest.h>

#include "engine/content/content_store.h"
#include "engine/ui/slider.h"
#include "support/battles.h"
#include "units/contract.h"
#include "units/health.h"

namespace korvane {
namespace {

// Two games on one harness, where Ana's is opened and closed over and over. Players are asked for
// by name each time, since a reference kept from before a quit would belong to the closed game.
class Loop : public testing::Test {
protected:
    /// Starts her game if it is closed.
    Player& ana() { return game.player("Ana"); }

    // Takes a snapshot as the menu shows it. The tuple holds copies, so it outlives the game it
    // was read from. Every kind of empty slot becomes an empty string, so two spellings of empty
    // do not count as a difference.
    auto belongings() {
        GameManager& gm = managerOf(ana());
        std::vector<std::string> slots;
        for (const auto slot : rules::chestSlotNames) {
            const std::string kind = ana().field("chestController", "typeofChest", slot);
            slots.push_back(rules::isEmptyChestSlot(kind) ? "" : kind);
        }
        return std::tuple(gm.Coins, gm.Gems, gm.experience, gm.playerLevel, gm.cardsQty, gm.cardsLevel, slots);
    }
    void expectAllKeptOverRestart(std::string_view stage) {
        const auto before = belongings();
        game.quit();
        untilLoggedIn(ana());
        EXPECT_EQ(belongings(), before) << stage;
    }
    void tap(std::initializer_list<std::string_view> names) {
        for (const std::string_view name : names) {
            // The wait comes before the tap, which lets the previous tap, or the login before it,
            // settle first.
            game.wait(1.3);
            ana().tap(name);
        }
    }
    void winBattle() {
        // Ben plays red and Ana blue. Both have to close the result and reach the menu again
        // before another battle can start.
        const auto [red, blue] = Duel::between(game.player("Ben"), ana());
        fell(blue.tower("tower_c_r"));
        game.wait(2);
        for (const Fighter& fighter : {red, blue}) {
            fighter.player.tap("btn_result_close");
            untilLoggedIn(fighter.player);
        }
    }

    Harness game;
};

TEST_F(Loop, FromAWinToAStrongerCardInBattle) {
    const int skellys = managerOf(signUp(game, "Ben")).getCardIndex("cardSkelly");
    changeAccount(signUp(game, "Ana"), [](server::Account& account) {
        account.gems = 500;
        account.experience = 19;
    });
    winBattle();
    winBattle();
    expectAllKeptOverRestart("two wins");

    // Ends after one reveal tap on purpose, so the restart falls between two prizes.
    tap({"chestUnlockA", "btn_start_unlock", "chestUnlockB", "btn_open_now", "btn_reveal"});
    expectAllKeptOverRestart("in the middle of a reveal");

    // The kind of chest won is not fixed here. This time has to be at least as long as the one in
    // slot A needs.
    game.server().clock().advance(rules::chestInfo(rules::ChestKind::SuperMagical).unlockSeconds);
    logInAgain(ana()).tap("chestUnlockA");
    while (ana().shown("prize")) tap({"btn_reveal"});
    expectAllKeptOverRestart("a chest unlocked by time");
    EXPECT_EQ(game.server().account("Ana")->chests, server::ChestSlots());

    // Putting the card on offer makes it certain that two copies can be bought, whatever the
    // chests held.
    changeAccount(ana(), [](server::Account& account) { account.shopOffers[0] = "cardSkelly"; });
    tap({"nav_shop", "btn_buy1", "btn_buy1"});
    expectAllKeptOverRestart("a purchase");

    tap({"nav_cards", "cardSkelly", "btn_info", "btn_upgrade", "btn_level_up_close"});
    expectAllKeptOverRestart("an upgrade");
    EXPECT_EQ(stateOf(ana()).cardsLevel[skellys], 2);
    EXPECT_GE(stateOf(ana()).playerLevel, 2);

    tap({"nav_cards", "cardSkelly", "btn_add", "deckCard1", "nav_battle"});
    expectAllKeptOverRestart("a new deck");

    const Fighter fighter = Duel::between(game.player("Ben"), ana()).blue;
    const auto skellysOut = [&] {
        auto units = fighter.units();
        // The opening bracket is part of the match, so a card whose name merely begins the same
        // way is left out.
        std::erase_if(units, [](const auto& unit) { return !unit->root().name().starts_with("cardSkelly("); });
        return units;
    };
    for (int turn = 0; turn < 12 && skellysOut().empty(); ++turn) {
        ana().get<Slider>("Slider").setValue(10);
        // Works through the hand from place 1 and starts over after the last, until the card has
        // come up. After twelve turns without it, at(0) below throws and fails the test.
        ASSERT_TRUE(fighter.place(turn % Fighter::handSize + 1, {10, -16}));
        game.wait(1.5);
    }
    const Data& stats = ana().app().content().table("cards")["cardSkelly"]["stats"];
    // Level 2 is one step above the base value, so the upgrade has reached the battle.
    EXPECT_EQ(skellysOut().at(0)->get<baseTroop>()->hitPoints,
              stats["hitPoints"].number() + stats["hitPointsStep"].number());
}

}  // namespace
}  // namespace korvane
