/*
 * Runs the sign-in to the social network and fills the menu's list of friends. startSocialNetwork
 * leads to InitCallback, and authFB to AuthCallback, which has the player's own id saved and asks
 * for the friends. Their ids go to the backend, and its records become rows whose pictures are
 * loaded last. Answers come in their own time, so the steps share the friends member, whose gm
 * tells whether the menu is still there.
 */
#include "social/social_link.h"

#include "account/account.h"
#include "account/backend_form.h"
#include "account/language.h"
#include "engine/render/flat/sprite.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "platform/http/http.h"
#include "platform/social/social_network.h"
#include "rules/words.h"
#include "social/leaderboard.h"
#include "social/player_row.h"
#include "social/records.h"
#include "social/store.h"

namespace korvane {

namespace social = wire::social;

void SocialLink::startSocialNetwork() {
    auto& network = holder.service<SocialNetwork>();
    // Initialising is asked for only until it has succeeded; after that a call just notes the
    // activation.
    if (network.initialised()) return network.noteActivation();
    network.initialise(holder.whileAlive([this] { InitCallback(); }),
                       holder.whileAlive([this](bool shown) { OnHideGame(shown); }));
}

void SocialLink::InitCallback() {
    auto& network = holder.service<SocialNetwork>();
    if (!network.initialised()) return holder.log().info("Failed to Initialize the Facebook SDK");
    network.noteActivation();
    if (network.loggedIn()) return setUp();
    // This answer may come before any menu has handed its widgets over, hence the check.
    if (friends.settingsDiv) friends.settingsDiv->hide();
}

void SocialLink::OnHideGame(bool isGameShown) {
    // The argument is true when the game is shown, in spite of the method's name: false stops
    // scaled time, and true sets the scale to 1 whatever it was before.
    holder.clock().timeScale = isGameShown ? 1 : 0;
}

void SocialLink::bindFriendWidgets(FriendWidgets widgets) {
    friends = std::move(widgets);
    friends.fbButtonText->setText(tableText(holder.app(), "friendsConnect"));
    // Covers a player who signed in before this menu was loaded, as no callback will come to mark
    // its button.
    if (holder.service<SocialNetwork>().loggedIn()) setUp();
}

void SocialLink::setUp() {
    // Without a menu there is nothing to mark; bindFriendWidgets calls again when one arrives.
    if (!friends.gm) return;
    friends.fbButton->setSprite(friends.colors.front());
    friends.fbButtonText->setText(inLanguage(holder.app(), "Connected", "Conectado"));
    friends.acceptButton->show();
    friends.settingsDiv->hide();
}

void SocialLink::authFB() {
    holder.service<SocialNetwork>().logIn({"public_profile", "email", "user_friends"},
                                          holder.whileAlive([this] { AuthCallback(); }));
}

void SocialLink::AuthCallback() {
    auto& network = holder.service<SocialNetwork>();
    if (!network.loggedIn()) return;
    network.me(holder.whileAlive([this](const Result<social::Person>& result) { GetFacebookData(result); }));
    setUp();
    GetFriendsPlayingThisGame();
}

void SocialLink::GetFacebookData(const Result<social::Person>& result) {
    if (result) saveFBData(result->id);
}

// Posts to the same address as searchFBFriends, but with the player's own id in a single field in
// place of user0, user1 and so on.
void SocialLink::saveFBData(const std::string& fbID) {
    const Ref<Account> gm = friends.gm;
    if (gm)
        BackendForm(holder.app(), gm->hash, gm->tempName)
            .add(std::string(rules::word::socialId), fbID)
            .post(gm->addresses.uSearcFBUsers);
}

void SocialLink::GetFriendsPlayingThisGame() {
    holder.service<SocialNetwork>().friends(holder.whileAlive([this](const Result<social::Friends>& found) {
        // After a failure, or without friends, the rows already listed stay.
        if (!found || found->data.empty() || !friends.gm) return;
        std::vector<std::string> fbIDS;
        for (const social::Person& person : found->data) fbIDS.push_back(person.id);
        holder.start(searchFBFriends(std::move(fbIDS)));
    }));
}

Routine SocialLink::searchFBFriends(std::vector<std::string> fbid) {
    BackendForm form(holder.app(), friends.gm->hash, friends.gm->tempName);
    // The number ties each id to its answer: the record at index 2 is read as that of user2, so
    // the order of fbid must be kept.
    for (std::size_t i = 0; i < fbid.size(); ++i) form.add(fmt::format("user{}", i), fbid[i]);
    const Request request = form.post(friends.gm->addresses.uSearcFBUsers);
    co_await request;
    // The menu may have gone during the wait, and its widgets with it. A blank reply leaves the
    // old rows in place.
    if (!friends.gm || trim(request.text()).empty()) co_return;

    for (const auto& row : friends.Content->children()) row->remove();
    const auto records = parseLookup(request.text(), fbid.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // A record with an empty first field gets no row, but still counts, so that later records
        // keep their ids.
        if (!records[i].front().empty()) addFriendRow(fbid[i], records[i]);
    }
}

void SocialLink::addFriendRow(const std::string& id, const std::vector<std::string>& record) {
    const Ref<Object> go = holder.scene().create(friends.rowTemplate, {.parent = friends.Content});
    leaderboardResult& row = *go->get<leaderboardResult>();
    row.info = record;
    row.getInfoFB();
    row.guestProfileGO = friends.gm->topic<Leaderboard>().guestProfileGO;
    friends.emptyNotice->hide();
    // Holds the row's object by reference, because a new listing may remove it before the picture
    // arrives.
    holder.service<SocialNetwork>().picture(id, holder.whileAlive([this, go](const Result<social::Picture>& picture) {
        if (picture) holder.start(fetchProfilePic(picture->data.url, go));
    }));
}

Routine SocialLink::fetchProfilePic(std::string url, Ref<Object> go) {
    const Request request = holder.service<Http>().download(url);
    co_await request;
    const auto picture = Sprite::fromPng(request.text());
    // Gives up quietly if the row is gone, the bytes make no picture or its shorter side is below
    // pictureSize. The size comes last, as it can be read only from a picture that exists.
    if (!go || !picture || std::min(picture->size.x, picture->size.y) < social::pictureSize) co_return;
    go->get<leaderboardResult>()->fbPicture->setSprite(picture);
}

void SocialLink::postFB() {
    const Data& settings = holder.app().content().settings();
    holder.service<SocialNetwork>().share(
        {storeDetails(settings), "Check out Korvane!", "Test your skills in this RealTime Multiplayer Game",
         settings["store"].textOr("picture", "")},
        holder.whileAlive([this] { ShareCallback(); }));
}

}  // namespace korvane
