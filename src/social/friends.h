#pragma once

#include "social/social_link.h"

namespace korvane {

/// The menu's side of the social network. `SocialLink` does the work, but outlives the menu: this hands it the new
/// widgets at each load, and passes the buttons' taps on to it.
class FriendsPanel final : public Component {
public:
    static void describe(Description<FriendsPanel>& type);

private:
    void onCreate() override;
    void link();
    void refresh();
    void share();
    void acceptBattle();

    SocialLink::FriendWidgets widgets;
};

/// A prompt to invite friends, which can be told never to show again.
class inviteManager final : public Component {
public:
    static void describe(Description<inviteManager>& type);

private:
    void onCreate() override;
    void neverInvite();

    Ref<Object> div;
};

}  // namespace korvane
