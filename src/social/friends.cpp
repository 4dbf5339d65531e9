/*
 * Connects the menu's friends widgets and buttons to the longer-lived `SocialLink`. On creation
 * `FriendsPanel` hands over its widgets, and later taps are passed on to the link, or to
 * `RandomMatch` for a battle. `inviteManager` is independent of this and keeps its state in the
 * preferences.
 */
#include "social/friends.h"

#include "account/account.h"
#include "account/preference_keys.h"
#include "battle/random_match.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "platform/preferences.h"
#include "platform/social/social_network.h"

namespace korvane {
namespace {

constexpr auto never = "never";

}  // namespace

void FriendsPanel::describe(Description<FriendsPanel>& type) {
    using Widgets = SocialLink::FriendWidgets;
    // The fields sit in the nested `widgets` struct, so each is registered by two member pointers:
    // one to the group, one into it.
    const auto group = &FriendsPanel::widgets;
    type.field("gm", group, &Widgets::gm).required();
    type.field("template", group, &Widgets::rowTemplate).required();
    type.field("Content", group, &Widgets::Content).required();
    type.field("emptyNotice", group, &Widgets::emptyNotice).required();
    type.field("colors", group, &Widgets::colors).required();
    type.field("fbButton", group, &Widgets::fbButton).required();
    type.field("fbButtonText", group, &Widgets::fbButtonText).required();
    type.field("settingsDiv", group, &Widgets::settingsDiv).required();
    type.field("acceptButton", group, &Widgets::acceptButton).required();
    type.method("link", &FriendsPanel::link);
    type.method("refresh", &FriendsPanel::refresh);
    type.method("share", &FriendsPanel::share);
    type.method("acceptBattle", &FriendsPanel::acceptBattle);
}

void FriendsPanel::onCreate() {
    SocialLink::of(app()).bindFriendWidgets(widgets);
}

void FriendsPanel::link() {
    SocialLink::of(app()).authFB();
}

// Links again just for a player who is already logged in; for others it does nothing.
void FriendsPanel::refresh() {
    if (service<SocialNetwork>().loggedIn()) link();
}

void FriendsPanel::share() {
    SocialLink::of(app()).postFB();
}

// Answers with the player's own id. `guestProfile::sendInvite` sends the invited friend's id, so
// both sides name the invited player.
void FriendsPanel::acceptBattle() {
    widgets.gm->get<RandomMatch>()->answerInvite(service<SocialNetwork>().ownId());
}

void inviteManager::describe(Description<inviteManager>& type) {
    type.field("div", &inviteManager::div).required();
    type.method("neverInvite", &inviteManager::neverInvite);
}

// Any stored text other than `never`, or none at all, leaves the prompt visible.
void inviteManager::onCreate() {
    if (service<Preferences>().text(preference::invite) == never) div->hide();
}

// Only stores the choice; `onCreate` acts on it the next time the prompt is created.
void inviteManager::neverInvite() {
    service<Preferences>().setText(preference::invite, never);
}

}  // namespace korvane
