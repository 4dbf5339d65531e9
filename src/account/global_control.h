#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/template_ref.h"

namespace korvane {

class Account;
class Label;
class Picture;
class Sprite;
struct Model;

namespace wire::social {
struct Person;
}

/// The state that outlives scenes. Every scene brings one along, and all but the first remove themselves.
/// Nothing here is saved: each login fills it anew.
class GlobalControl final : public Component {
public:
    static void describe(Description<GlobalControl>& type);
    static GlobalControl& Instance(Application& app) { return *app.singleton<GlobalControl>(); }

    // The player, as of the last login.

    bool loggedIn = false;  ///< Until then the numbers here are not the player's, and must not be saved.
    int tp = 0;             ///< Trophies.
    int crowns = 0;         ///< Toward the crown chest.
    int wins = 0;
    int playerLevel = 0;
    int c = 0;                      ///< Coins.
    int g = 0;                      ///< Gems.
    std::vector<int> cardsLevel;    ///< By card index.
    std::vector<TemplateRef> card;  ///< The deck, in slot order.

    // The battle.

    /// The login does this: by then the backend has dealt the chest of a won battle into a slot.
    void forgetBattle();

    std::string myside;  ///< "red" or "blue".
    bool isTraining = false;
    bool isFriendly = false;
    bool didWin = false;
    int enLvl = 0;  ///< The opponent's player level.
    /// Which towers have fallen: left, centre and right, of red and of blue.
    bool tower_l_r = false, tower_c_r = false, tower_r_r = false;
    bool tower_l_b = false, tower_c_b = false, tower_r_b = false;
    std::vector<Ref<Object>> ghosts;  ///< The placement ghosts on the field.
    /// Outlines of the ground that a side has gained: beyond its right bridge, its left one, or both.
    Asset<Model> areaRed1, areaRed2, areaRed3;
    Asset<Model> areaBlue1, areaBlue2, areaBlue3;

    // The shop.

    bool crRunning = false;  ///< A purchase waits to be uploaded.
    float seconds = 1;       ///< Until it is.

    // The social network (social/social_link.cpp).

    /// Of the menu, which hands them over anew at each load.
    struct FriendWidgets {
        Ref<Account> gm;
        TemplateRef rowTemplate;
        Ref<Object> Content, emptyNotice, settingsDiv, acceptButton;
        std::vector<Asset<Sprite>> colors;  ///< Of the link button; the first is for a player who is linked.
        Ref<Picture> fbButton;
        Ref<Label> fbButtonText;
    };

    void bindFriendWidgets(FriendWidgets widgets);
    /// Links the player, and lists their friends in place of any listed before.
    void authFB();
    /// Shares the game's address.
    void postFB();

private:
    void onCreate() override;

    void startSocialNetwork();
    void InitCallback();
    void OnHideGame(bool isGameShown);
    void setUp();
    void AuthCallback();
    void GetFacebookData(const Result<wire::social::Person>& result);
    void saveFBData(const std::string& fbID);
    void GetFriendsPlayingThisGame();
    Routine searchFBFriends(std::vector<std::string> fbid);
    void addFriendRow(const std::string& id, const std::vector<std::string>& record);
    Routine fetchProfilePic(std::string url, Ref<Object> go);
    void ShareCallback() {}

    FriendWidgets friends;
};

}  // namespace korvane
