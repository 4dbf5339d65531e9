#pragma once

#include <string>
#include <string_view>

#include "account/account.h"
#include "battle/battle.h"
#include "collection/battle_page.h"
#include "collection/cards_page.h"
#include "collection/chests/chests.h"
#include "collection/shop_page.h"
#include "social/leaderboard.h"
#include "social/own_clan.h"
#include "social/rating.h"

namespace korvane {

/// The controller of every scene after the boot scene, made anew with each. Above every topic that it orchestrates, it
/// holds each by value; a topic describes its own fields and methods, which content finds here.
class GameManager final : public Account {
public:
    static void describe(Description<GameManager>& type);
    static GameManager& of(const Scene& scene);

    Battle battle{*this};            ///< The crowns, the card in hand and the result.
    BattlePage battlePage{*this};    ///< The arena, the name and the trophies on show.
    Chests chests{*this};            ///< The slots, the crown chest and the free chest.
    CardsPage collection{*this};     ///< The collection's cards and the deck's slots.
    ShopPage shop{*this};            ///< The offers and the time to the next ones.
    OwnClan clan{*this};             ///< The founding form and the page of the player's clan.
    Leaderboard leaderboard{*this};  ///< Achievements and the best players.
    RatingPrompt rating{*this};      ///< The prompt to rate the game.

    // The adventure.

    void OnAdventureGo();
    void leaveAdventure();

    // What the topics do for the steps of the account.

    void chooseArena() override;
    void showArena() override { battlePage.showArena(); }
    void showCollection() override { collection.showCollection(); }
    void showShop() override { shop.showShop(); }
    void showChests() override { chests.showChests(); }
    void showOwnClan() override { clan.showOwnClan(); }
    void setMyAC(const std::string& achivid, int gemsAchiv, int expAchiv) override {
        leaderboard.setMyAC(achivid, gemsAchiv, expAchiv);
    }
    void setUpMatch() override { battle.setUpMatch(); }
    void setUpTraining() override { battle.setUpTraining(); }
    void abandonBattle() override { battle.abandon(); }
    void markDead(std::string_view go) override { battle.markDead(go); }
    bool blowsCount() const override { return battle.blowsCount(); }
    int crownsTowardChest() const override { return chests.crownsTowardChest(); }
    void showLevelUp() override { battlePage.showLevelUp(); }
    void placeInDeck(Object& card, int slot) override { collection.placeInDeck(card, slot); }
};

}  // namespace korvane
