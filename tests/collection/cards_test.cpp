/*
 * Drives the card page through taps and checks both what the menu shows and what the backend
 * stores. A test first writes a holding and a coin balance into the account, opens the page, then
 * taps cards and buttons by object name. Deck changes are compared with a locally kept expected
 * list that starts as the default deck. Tests that change something saved look at it again after a
 * restart or in the stored account.
 */
#include "collection/cards/info_panel.h"
#include "collection/cards/upgrade.h"
#include "collection/cards_page.h"
#include "collection/menu_player.h"
#include "engine/content/content_store.h"
#include "engine/ui/button.h"

namespace korvane {
namespace {

class Cards : public MenuPlayer {
public:
    // Sets one card's holding and the purse, then opens the card page. Coins are overwritten even
    // when left out, so a test that names none starts with 0. The index is looked up before the
    // account is changed.
    void openWith(std::string_view card, rules::CardHolding holding, int coins = 0) {
        changeAccount(*player, [&, index = indexOf(card)](server::Account& account) {
            account.cards[index] = holding;
            account.coins = coins;
        });
        tap({"nav_cards"});
    }
    /// As the slots show it, which must be what a battle would deal.
    std::vector<std::string> deck() const {
        std::vector<std::string> keys;
        // Each slot is checked against the game state as it is read. keys.size() - 1 is the slot
        // just pushed, so after the first push slot 0 is compared with state card 0.
        for (const auto& slot : managerOf(*player).collection.deckCard) {
            keys.push_back(slot->getInChildren<card_Generic>()->_cardName);
            EXPECT_EQ(stateOf(*player).card.at(keys.size() - 1).name(), keys.back());
        }
        return keys;
    }
    bool canUpgrade() const { return player->get<Button>("btn_upgrade").interactable; }

    // Must stay declared before expected, which copies its cards during construction.
    const rules::Deck dealt = rules::Catalogue::load().defaultDeck();
    std::vector<std::string> expected{dealt.begin(), dealt.end()};
};

TEST_F(Cards, AFoundCardSwapsPlacesWithOneOfTheDeckAndStaysThere) {
    openWith("cardSkelly", {.found = true});
    EXPECT_EQ(deck(), expected);
    EXPECT_FALSE(player->get<Button>("cardBats").interactable);

    tap({"cardSkelly", "btn_add", "deckCard2"});
    // Slot names count from 1 and the list from 0, so deckCard2 is entry 1.
    expected[1] = "cardSkelly";
    EXPECT_EQ(deck(), expected);
    EXPECT_FALSE(player->shown("cardInfoDialog") || player->shown("btn_add"));

    // The ogre comes back into another slot, so the next load has to move it from one slot to another.
    tap({"cardOgre", "btn_add", "deckCard1"});
    // The Ogre was pushed out of entry 1 by the first swap and now takes entry 0, which leaves
    // both entries different from the default deck.
    expected[0] = "cardOgre";
    restart();
    EXPECT_EQ(deck(), expected);

    tap({"nav_cards", "cardFireBall", "btn_add", "deckCard8"});
    expected[7] = "cardFireBall";
    EXPECT_EQ(deck(), expected);
    EXPECT_EQ(player->field("card_Reserve", "card_Slot", "reserve17"), "cardLepperchaun");
}

TEST_F(Cards, FoundCardsLeadTheCollectionAndTheirPanelClosesAtATapBesideIt) {
    openWith("cardCannon", {.found = true});
    const Vec3 found = player->object("cardCannon").position();
    const Vec3 missing = player->object("cardSkelly").position();
    // Equal heights mean one row, so the smaller x puts the found card ahead of the missing one.
    EXPECT_FLOAT_EQ(found.y, missing.y);
    EXPECT_LT(found.x, missing.x);

    tap({"cardCannon", "btn_info", "cardInfoDialog/outside"});
    EXPECT_FALSE(player->shown("cardInfoDialog") || player->shown("btn_info"));
}

TEST_F(Cards, ACancelledChoiceIsForgotten) {
    openWith("cardSkelly", {.found = true});
    tap({"cardSkelly", "btn_add"});
    tap({"deckTitle"});
    // With the choice dropped by the tap on the title, a tap on a slot opens that slot's own card
    // instead of swapping it. The deck stays as dealt and the panel names the Ogre.
    tap({"deckCard2"});
    EXPECT_EQ(deck(), expected);
    EXPECT_EQ(player->text("cardTittleName"), "Ogre");
}

TEST_F(Cards, AnUpgradeIsPaidOnceAndSaved) {
    const Data& stats = player->app().content().table("cards")["cardOgre"]["stats"];
    const int step = stats["hitPointsStep"].integer();
    // Just enough for a single upgrade: the price is all 150 coins and 4 of the 5 copies.
    openWith("cardOgre", {.count = 5, .level = 3, .found = true}, 150);
    tap({"deckCard2"});
    EXPECT_EQ(player->text("troop_hp"), std::to_string(stats["hitPoints"].integer() + 3 * step));
    EXPECT_EQ(player->text("exp_Gained"), "25");

    tap({"btn_upgrade"});
    EXPECT_EQ(player->text("hitPointsGain"), std::to_string(3 * step));
    EXPECT_EQ(player->text("troop_level"), "Level 4");
    EXPECT_FALSE(canUpgrade());
    // The button no longer reacts, so a second upgrade is requested straight from the component.
    // It must not take another copy or raise the level again.
    player->get<cardUpgrade>("canvas_Upgrade").upgradeCard(player->object("canvas_Info"));
    harness.wait(1);

    EXPECT_EQ(stateOf(*player).cardsLevel[indexOf("cardOgre")], 4);
    EXPECT_EQ(player->text("cardOgre/qtyMax"), "10");
    const server::Account account = stored();
    // 5 copies less 4 leave 1 at level 4. The purse goes from 150 to 0, and the 25 experience
    // gained lifts the player to level 2.
    EXPECT_EQ(account.cards[indexOf("cardOgre")], (rules::CardHolding{1, 4, true}));
    EXPECT_EQ(std::tuple(account.coins, account.experience, account.level), std::tuple(0, 25, 2));
}

TEST_F(Cards, AnUpgradeShowsSecondsWithoutRoundingErrors) {
    openWith("cardManaRage", {.count = 20, .level = 5, .found = true}, 8000);
    card_InfoManager::of(player->scene()).open(player->object("cardManaRage"));
    tap({"btn_upgrade"});
    // The pattern has to match the whole text, with at most two decimals: 8.25 passes, 8.249999
    // does not.
    EXPECT_THAT(player->text("timeBefore"), testing::MatchesRegex(R"([0-9]+(\.[0-9]{1,2})?)"));
}

TEST_F(Cards, TheUpgradeButtonAsksForCopiesCoinsAndAFurtherLevel) {
    // The first three rows share a price of 2 and take away one copy or one coin in turn, so each
    // shortage is seen to block the button alone. The last two rows sit on either side of the top
    // level: 12 can still rise, 13 cannot, however much is owned.
    const struct {
        int copies, level, coins;
        bool possible;
        std::string_view price;
    } cases[] = {{2, 1, 2, true, "2"},
                 {1, 1, 2, false, "2"},
                 {2, 1, 1, false, "2"},
                 {2000, 12, 50000, true, "50000"},
                 {5000, 13, 100000, false, "Maxed"}};
    for (const auto& [copies, level, coins, possible, price] : cases) {
        openWith("cardArchers", {copies, level, true}, coins);
        // Relies on the default deck holding the Archers in its fourth slot.
        tap({"deckCard4"});
        EXPECT_EQ(canUpgrade(), possible) << copies << " copies, " << coins << " coins";
        EXPECT_EQ(player->text("troop_costUP"), price);
    }
    // The loop ends on the maxed card, so its caption is still on the button. Opening another card
    // has to bring the normal caption back.
    EXPECT_EQ(player->text("btn_upgrade"), "Maxed");
    tap({"btn_info_close", "deckCard2"});
    EXPECT_EQ(player->text("btn_upgrade"), "Upgrade");
}

TEST_F(Cards, ThePanelShowsOnlyWhatHoldsOnTheField) {
    // An empty text stands for a row that is left out.
    const std::array<std::string_view, 3> cases[] = {{"cardOgre", "statInterval", "Seconds per hit"},
                                                     {"cardBarracks", "statInterval", "Repeats (seconds)"},
                                                     {"cardBombTroll", "interval", ""},
                                                     {"cardFireBall", "troop_extra", ""},
                                                     {"cardArchers", "troop_extra", "x2"}};
    // Opens the panel on a card and gives a row's text, or an empty string when the row is hidden.
    // One frame is run in between so that the panel is up to date before it is read.
    const auto shown = [this](std::string_view card, std::string_view label) {
        card_InfoManager::of(player->scene()).open(managerOf(*player).collection.mydeckCards[indexOf(card)]);
        harness.frame();
        return player->shown(label) ? player->text(label) : "";
    };
    for (const auto& [card, label, text] : cases) EXPECT_EQ(shown(card, label), text) << card;

    // Goes through the whole card table, so a new card is covered without a change here. A card
    // with 1.5 seconds must read 1.50, and one without the entry must hide the row.
    for (const auto& [card, row] : player->app().content().table("cards").entries()) {
        const Data* seconds = row["stats"].find("seconds");
        EXPECT_EQ(shown(card, "troop_time"), seconds ? fmt::format("{:.2f}", seconds->number()) : "") << card;
    }
}

TEST_F(Cards, EveryCardDescribesItselfInBothLanguages) {
    for (const char* language : {"English", "Spanish"}) {
        player->service<Preferences>().setText("language", language);
        // The language is set before the new login, so the menu is built again with it in place.
        logInAgain(*player);
        for (const auto& card : managerOf(*player).collection.mydeckCards) {
            card_InfoManager::of(player->scene()).open(card);
            harness.frame();
            for (const char* label : {"cardTittleName", "troop_description", "troop_target", "cardquality"}) {
                EXPECT_NE(player->text(label), "") << card->name() << ' ' << label << ' ' << language;
            }
        }
    }
}

}  // namespace
}  // namespace korvane
