#pragma once

#include <string>
#include <vector>

#include "account/kept_state.h"
#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/template_ref.h"

namespace korvane {

class Account;
class Label;
class Picture;
class Sprite;

namespace wire::social {
struct Person;
}

/// The part of `GlobalControl` that speaks to the social network: the sign-in, the friends who play, and sharing. It
/// lives as long as the state that it is part of, which outlives the menu, so its answers may come after the menu has
/// gone.
class SocialLink final {
public:
    static SocialLink& of(Application& app) { return KeptState::Instance(app).topic<SocialLink>(); }

    explicit SocialLink(KeptState& holder) : holder(holder) { holder.hold(*this); }

    /// Of the menu, which hands them over anew at each load.
    struct FriendWidgets {
        Ref<Account> gm;
        TemplateRef rowTemplate;
        Ref<Object> Content, emptyNotice, settingsDiv, acceptButton;
        std::vector<Asset<Sprite>> colors;  ///< Of the link button; the first is for a player who is linked.
        Ref<Picture> fbButton;
        Ref<Label> fbButtonText;
    };

    /// Once a scene has brought the first state along.
    void startSocialNetwork();
    void bindFriendWidgets(FriendWidgets widgets);
    /// Links the player, and lists their friends in place of any listed before.
    void authFB();
    /// Shares the game's address.
    void postFB();

private:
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

    KeptState& holder;
    FriendWidgets friends;
};

}  // namespace korvane
