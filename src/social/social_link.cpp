// The part of GlobalControl that speaks to the social network. Its answers may come after the menu has gone.
#include "account/account.h"
#include "account/backend_form.h"
#include "account/global_control.h"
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

void GlobalControl::startSocialNetwork() {
    auto& network = service<SocialNetwork>();
    if (network.initialised()) return network.noteActivation();
    network.initialise(whileAlive([this] { InitCallback(); }), whileAlive([this](bool shown) { OnHideGame(shown); }));
}

void GlobalControl::InitCallback() {
    auto& network = service<SocialNetwork>();
    if (!network.initialised()) return log().info("Failed to Initialize the Facebook SDK");
    network.noteActivation();
    if (network.loggedIn()) return setUp();
    if (friends.settingsDiv) friends.settingsDiv->hide();
}

void GlobalControl::OnHideGame(bool isGameShown) {
    clock().timeScale = isGameShown ? 1 : 0;
}

void GlobalControl::bindFriendWidgets(FriendWidgets widgets) {
    friends = std::move(widgets);
    friends.fbButtonText->setText(tableText(app(), "friendsConnect"));
    if (service<SocialNetwork>().loggedIn()) setUp();
}

void GlobalControl::setUp() {
    if (!friends.gm) return;
    friends.fbButton->setSprite(friends.colors.front());
    friends.fbButtonText->setText(inLanguage(app(), "Connected", "Conectado"));
    friends.acceptButton->show();
    friends.settingsDiv->hide();
}

void GlobalControl::authFB() {
    service<SocialNetwork>().logIn({"public_profile", "email", "user_friends"}, whileAlive([this] { AuthCallback(); }));
}

void GlobalControl::AuthCallback() {
    auto& network = service<SocialNetwork>();
    if (!network.loggedIn()) return;
    network.me(whileAlive([this](const Result<social::Person>& result) { GetFacebookData(result); }));
    setUp();
    GetFriendsPlayingThisGame();
}

void GlobalControl::GetFacebookData(const Result<social::Person>& result) {
    if (result) saveFBData(result->id);
}

void GlobalControl::saveFBData(const std::string& fbID) {
    const Ref<Account> gm = friends.gm;
    if (gm)
        BackendForm(app(), gm->hash, gm->tempName)
            .add(std::string(rules::word::socialId), fbID)
            .post(gm->addresses.uSearcFBUsers);
}

void GlobalControl::GetFriendsPlayingThisGame() {
    service<SocialNetwork>().friends(whileAlive([this](const Result<social::Friends>& found) {
        if (!found || found->data.empty() || !friends.gm) return;
        std::vector<std::string> fbIDS;
        for (const social::Person& person : found->data) fbIDS.push_back(person.id);
        start(searchFBFriends(std::move(fbIDS)));
    }));
}

Routine GlobalControl::searchFBFriends(std::vector<std::string> fbid) {
    BackendForm form(app(), friends.gm->hash, friends.gm->tempName);
    for (std::size_t i = 0; i < fbid.size(); ++i) form.add(fmt::format("user{}", i), fbid[i]);
    const Request request = form.post(friends.gm->addresses.uSearcFBUsers);
    co_await request;
    if (!friends.gm || trim(request.text()).empty()) co_return;

    for (const auto& row : friends.Content->children()) row->remove();
    const auto records = parseLookup(request.text(), fbid.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i].front().empty()) addFriendRow(fbid[i], records[i]);
    }
}

void GlobalControl::addFriendRow(const std::string& id, const std::vector<std::string>& record) {
    const Ref<Object> go = scene().create(friends.rowTemplate, {.parent = friends.Content});
    leaderboardResult& row = *go->get<leaderboardResult>();
    row.info = record;
    row.getInfoFB();
    row.guestProfileGO = friends.gm->topic<Leaderboard>().guestProfileGO;
    friends.emptyNotice->hide();
    service<SocialNetwork>().picture(id, whileAlive([this, go](const Result<social::Picture>& picture) {
                                         if (picture) start(fetchProfilePic(picture->data.url, go));
                                     }));
}

Routine GlobalControl::fetchProfilePic(std::string url, Ref<Object> go) {
    const Request request = service<Http>().download(url);
    co_await request;
    const auto picture = Sprite::fromPng(request.text());
    if (!go || !picture || std::min(picture->size.x, picture->size.y) < social::pictureSize) co_return;
    go->get<leaderboardResult>()->fbPicture->setSprite(picture);
}

void GlobalControl::postFB() {
    const Data& settings = app().content().settings();
    service<SocialNetwork>().share(
        {storeDetails(settings), "Check out Korvane!", "Test your skills in this RealTime Multiplayer Game",
         settings["store"].textOr("picture", "")},
        whileAlive([this] { ShareCallback(); }));
}

}  // namespace korvane
