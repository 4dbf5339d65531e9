#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/topics.h"
#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "platform/rooms/room_listener.h"
#include "rules/player_record.h"

namespace korvane {

class BackendForm;
class Label;
class Request;
class Sprite;

/// The player's side of the controller of every scene after the boot scene: the numbers, the requests and saves, the
/// catalogue, the deck and the life cycle. The controller above every topic derives from it, and gives the steps
/// below that belong to its topics.
class Account : public Component, public RoomListener, public Topics {
public:
    static constexpr std::string_view tag = "GameManager";
    /// What every achievement pays.
    static constexpr int achievementGems = 10;
    static constexpr int achievementExperience = 20;

    static void describe(Description<Account>& type);
    static Account& of(const Scene& scene);

    // The player. Only the menu logs in, so only there do these hold the player's numbers.

    std::string tempName;               ///< The name that requests send.
    rules::PlayerRecord playerEntries;  ///< As the login received it.
    bool recordApplied = false;
    int Coins = 0;
    int Gems = 0;
    int experience = 0;
    int playerLevel = 0;
    int arenaLevel = 0;
    rules::PerCard<int> cardsQty{};
    rules::PerCard<int> cardsLevel{};
    bool gotfreechest = false;  ///< The next card-table save tells the backend.

    struct MenuWidgets {
        Ref<Label> coinTxt, gemTxt, playerLevelTxt;
        Ref<Object> loadingDiv;   ///< Covers the menu until the record is applied.
        Ref<Object> Loading_Div;  ///< Holds `loadingText` while the login is on its way.
        Ref<Label> loadingText;
        int level = 0;  ///< At 1, `loadingDiv` stays.
    } menu;

    // Requests. `BackendForm` builds one.

    std::string hash;  ///< The request key.
    struct Addresses {
        std::string uLogin, uUpdateDB, uUpdateTP, uUpdateTPEN, uUpdateChests, uUpdateCardsQty, uSaveStep;
        std::string uReload, uCreateclan, uSearchUsers, uSearcFBUsers;
    } addresses;

    /// An entry of the field-name table: see `rules::field`.
    const std::string& strings(int entry) const;

    Routine checkUser();
    void extLogin();
    Routine executeLogIn(std::string tempName);

    /// The saves do nothing before a login has been applied. They are kept on the device until the backend has them.
    void updateDB();
    void updateQty();
    void updateTP();
    Routine updateTPEN(std::string tempName, int tp);
    /// Joins the step of saves that this frame makes.
    void keepSave(const std::string& address, const BackendForm& form);
    /// Puts `Coins` and `Gems` into their labels, where the scene has them.
    void showBalances();
    int distinctCards() const;

    // The catalogue (catalogue.cpp). A text that is no card key counts as card 0, of level 0, and common.

    std::vector<Asset<Sprite>> cardImages;  ///< By card index.
    Asset<Sprite> coinImage;

    const rules::Catalogue& catalogue() const;
    int getCardIndex(std::string_view cardName) const;
    int getCardLevel(std::string_view cardName) const;
    std::string getCardRarity(std::string_view cardName) const;
    /// The copies, coins and experience of the upgrade from a level; 0 where the tables end.
    static int cardMax(int clevel, std::string_view rarity);
    static float getmaxCard(int cardlvl, std::string_view rarity);
    static int getprice(int clevel, std::string_view rarity);
    static int getExperience(int clevel, std::string_view rarity);
    /// A card's numbers at the level that `KeptState` has for it.
    int getHpMax(std::string_view cardName, int baseValueHP, int hpBase) const;
    int getDpsMax(std::string_view cardName, int baseValueDM, int dmBase) const;
    float getTimeMax(std::string_view cardName, float baseValueTM, float timeBase) const;
    /// `stat` is "hp", "mhp" or "dmg".
    static float getTowershp(std::string_view towerName, std::string_view stat, int playerLVL);
    /// Takes the player through every level that `experience` has earned.
    void upgradeLevel();

    // The deck (deck.cpp).

    std::array<Ref<Object>, 8> playerCards;  ///< The collection's card in each slot.

    Routine loadCards();
    Routine updateCards();

    // Life cycle (account.cpp).

    bool isBuying = false;  ///< A sign-in or an advertisement is under way: a long pause does not restart the game.
    bool wasKB = false;     ///< Focus was lost with no pause since.
    float ttc = 10;         ///< Seconds between two checks of the connection.

    void OnLeftRoom();
    void OnNoInternet();
    void checkInternetConnection();
    void notConnectedDialog();
    void otherUser();
    void alreadyConnectedDialog();

    // What the topics above do for the steps here.

    /// Steps of the login, in this order.
    virtual void chooseArena() = 0;
    virtual void showArena() = 0;
    virtual void showCollection() = 0;
    virtual void showShop() = 0;
    virtual void showChests() = 0;
    /// For a player who is in a clan.
    virtual void showOwnClan() = 0;
    /// Does nothing without a sign-in to the games service. An achievement pays once.
    virtual void setMyAC(const std::string& achivid, int gemsAchiv, int expAchiv) = 0;
    /// When an arena, or the training arena, has loaded.
    virtual void setUpMatch() = 0;
    virtual void setUpTraining() = 0;
    /// Ends a battle, if one is on, with no result.
    virtual void abandonBattle() = 0;
    /// The tower of that name has fallen.
    virtual void markDead(std::string_view go) = 0;
    /// Whether a blow that this client deals to a tower still counts: not once its battle is closing or decided.
    virtual bool blowsCount() const = 0;
    /// The crowns that the crown chest holds.
    virtual int crownsTowardChest() const = 0;
    virtual void showLevelUp() = 0;
    virtual void placeInDeck(Object& card, int slot) = 0;

protected:
    Account() = default;

    void onCreate() override;
    void onSceneLoaded(int buildIndex) override;
    void onPause(bool paused) override;
    void onFocus(bool focused) override;
    void onQuit() override;
    void onLeftRoom() override { OnLeftRoom(); }

private:
    void showRestartDialog(std::string title, std::string text, std::string button);

    Routine ShowProgress(Request request);
    void showLoginRefusal();
    void applyRecord();
    void applyProgress();
    void applyBalances();
    void applyCards();
    void applyClan();
    void awardArena();

    bool maySave() const;
    /// Tells the player of the saves that the backend has refused for good, if there are any, and restarts, so that
    /// the menu shows what the backend holds.
    void tellOfRefusedSaves();
    /// Tells the player, once, that the saves which this device had kept could not be read back.
    void tellOfLostSaves();
    void updatingDB();
    void updatingTP();
    void awardCollection();
    int levelInBattle(std::string_view cardName) const;
    void processLevel();

    std::optional<double> pausedTime;  ///< In real time.
};

}  // namespace korvane
