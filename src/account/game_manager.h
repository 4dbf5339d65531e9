#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "platform/rooms/room_listener.h"
#include "rules/player_record.h"

namespace korvane {

class BackendForm;
class Battle;
class BattlePage;
class CardsPage;
class Chests;
class GameManager;
class Label;
class Leaderboard;
class OwnClan;
class Picture;
class Request;
class ShopPage;
class Sprite;
class chestController;

/// A topic of the controller, defined in the folder above this one that owns it. Here it can only be named, so that
/// folder makes it, and the deleter that comes with it runs where the type is complete.
template <class Topic>
using Part = std::unique_ptr<Topic, void (*)(Topic*)>;
Part<Battle> makeBattle(GameManager& controller);
Part<BattlePage> makeBattlePage(GameManager& controller);
Part<CardsPage> makeCardsPage(GameManager& controller);
Part<Chests> makeChests(GameManager& controller);
Part<Leaderboard> makeLeaderboard(GameManager& controller);
Part<OwnClan> makeOwnClan(GameManager& controller);
Part<ShopPage> makeShopPage(GameManager& controller);

namespace wire::games {
struct Profile;
struct Score;
}  // namespace wire::games

/// The controller of every scene after the boot scene, made anew with each. It is declared here once; each topic below
/// is defined, and described, in the folder that its heading names. A topic with state of its own is a `Part`, a
/// class of that folder, and the operations here are one-line calls to it.
class GameManager final : public Component, public RoomListener {
public:
    static constexpr std::string_view tag = "GameManager";
    /// What every achievement pays.
    static constexpr int achievementGems = 10;
    static constexpr int achievementExperience = 20;

    static void describe(Description<GameManager>& type);
    static GameManager& of(const Scene& scene);

    // The player (account/). Only the menu logs in, so only there do these hold the player's numbers.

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

    struct MenuWidgets {
        Ref<Label> coinTxt, gemTxt, playerLevelTxt;
        Ref<Object> loadingDiv;   ///< Covers the menu until the record is applied.
        Ref<Object> Loading_Div;  ///< Holds `loadingText` while the login is on its way.
        Ref<Label> loadingText;
        int level = 0;  ///< At 1, `loadingDiv` stays.
    } menu;

    // Requests (account/). `BackendForm` builds one.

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
    /// The crowns that the crown chest holds (collection/chests/).
    int crownsTowardChest() const;

    // The catalogue (account/catalogue.cpp). A text that is no card key counts as card 0, of level 0, and common.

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
    /// A card's numbers at the level that `GlobalControl` has for it.
    int getHpMax(std::string_view cardName, int baseValueHP, int hpBase) const;
    int getDpsMax(std::string_view cardName, int baseValueDM, int dmBase) const;
    float getTimeMax(std::string_view cardName, float baseValueTM, float timeBase) const;
    /// `stat` is "hp", "mhp" or "dmg".
    static float getTowershp(std::string_view towerName, std::string_view stat, int playerLVL);
    /// Takes the player through every level that `experience` has earned.
    void upgradeLevel();

    // The deck (account/deck.cpp).

    std::array<Ref<Object>, 8> playerCards;  ///< The collection's card in each slot.

    Routine loadCards();
    Routine updateCards();

    // Life cycle (account/game_manager.cpp).

    bool isBuying = false;  ///< A sign-in or an advertisement is under way: a long pause does not restart the game.
    bool wasKB = false;     ///< Focus was lost with no pause since.
    float ttc = 10;         ///< Seconds between two checks of the connection.

    void OnLeftRoom();
    void OnNoInternet();
    void checkInternetConnection();
    void notConnectedDialog();
    void otherUser();
    void alreadyConnectedDialog();

    // The battle (battle/).

    static void describeBattle(Description<GameManager>& type);
    /// Tells match making of the trophies that the login has brought.
    void chooseArena();
    void setUpMatch();
    void setUpTraining();

    Part<Battle> battle = makeBattle(*this);  ///< The crowns, the card in hand and the result.

    void ChangeCard(Object& card);
    void markDead(std::string_view go);
    void evalBattle();
    /// Whether a blow that this client deals to a tower still counts: not once its battle is closing or decided.
    bool blowsCount() const;
    void lastBlow();

    // The battle page and its chests (collection/).

    Part<BattlePage> battlePage = makeBattlePage(*this);  ///< The arena, the name and the trophies on show.
    std::vector<Asset<Sprite>> arenas;                    ///< Arena 1 first.

    Part<Chests> chests = makeChests(*this);  ///< The slots, the crown chest and the free chest.
    bool gotfreechest = false;                ///< The next card-table save tells the backend.

    static void describeChests(Description<GameManager>& type);
    void showArena();
    void showChests();
    void showLevelUp();
    Ref<chestController> findEmpty();
    void upChest(const std::string& Chest);

    // The card collection and the deck editor (collection/).

    Part<CardsPage> collection = makeCardsPage(*this);  ///< The collection's cards and the deck's slots.

    static void describeCollection(Description<GameManager>& type);
    void showCollection();
    void showCard(const std::string& cardName);
    void creditCard(const std::string& cardName, int copies);
    void placeInDeck(Object& card, int slot);

    // The shop (collection/).

    Part<ShopPage> shop = makeShopPage(*this);  ///< The offers and the time to the next ones.

    static void describeShop(Description<GameManager>& type);
    void showShop();

    // Clans (social/).

    Part<OwnClan> clan = makeOwnClan(*this);  ///< The founding form and the page of the player's clan.

    static void describeClans(Description<GameManager>& type);
    void cclan();
    Routine executeCreateClan();
    void enterClan(const std::string& name, int badge);
    void showBadge(Picture& picture, int badge) const;
    void showClanMessage(std::string_view textKey) const;
    /// A step of the login, for a player who is in a clan.
    void showOwnClan();

    // Achievements, the leaderboard and the rating prompt (social/).

    Part<Leaderboard> leaderboard = makeLeaderboard(*this);  ///< The best players.
    Ref<Object> guestProfileGO;

    static void describeSocial(Description<GameManager>& type);
    /// These three do nothing without a sign-in to the games service. An achievement pays once.
    void setMyAC(const std::string& achivid, int gemsAchiv, int expAchiv);
    void showAC();
    void showLB();
    Routine searchClan(std::vector<wire::games::Profile> users, std::vector<wire::games::Score> data);
    void clearLeaderboard();
    void rateManager();
    void OnRateMe();
    void OnLaterRate();
    void OnNeverRate();

    // The adventure (adventure/).

    static void describeAdventure(Description<GameManager>& type);
    void OnAdventureGo();
    void leaveAdventure();

private:
    void onCreate() override;
    void onSceneLoaded(int buildIndex) override;
    void onPause(bool paused) override;
    void onFocus(bool focused) override;
    void onQuit() override;
    void onLeftRoom() override { OnLeftRoom(); }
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

    void getPlayerInfo(int viewid, int trophies, int otherplayer);
    void purge();
    /// Ends a battle, if one is on, with no result.
    void abandonBattle();

    std::optional<double> pausedTime;  ///< In real time.
};

}  // namespace korvane
