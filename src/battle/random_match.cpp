/*
 * Pairs two players in a room and sends them to an arena. beginSearch records the kind of search
 * and connects; onConnected then joins or creates a room by that kind, and the second player's
 * arrival leads both clients to enterArena. Later callbacks deal with a lost opponent or
 * connection. The member search ties these steps together: it is None once the arena is loading or
 * the search has ended.
 */
#include "battle/random_match.h"

#include "account/account.h"
#include "account/kept_state.h"
#include "account/preference_keys.h"
#include "account/scenes.h"
#include "battle/battle.h"
#include "battle/trophy_rating.h"
#include "engine/scene/description.h"
#include "platform/preferences.h"
#include "platform/rooms/rooms.h"
#include "rules/trophies.h"

namespace korvane {
namespace {

constexpr int playersInBattle = 2;
constexpr int timeToLiveMilliseconds = 200;

// The arena's name is both key and value, and the key is listed, so that joinRandomRoom in
// onConnected can match rooms by it. Friend rooms pass visible as false.
wire::RoomOptions roomFor(const std::string& arena, bool visible) {
    return {.visible = visible,
            .maxPlayers = playersInBattle,
            .playerTimeToLive = timeToLiveMilliseconds,
            .properties = {{arena, arena}},
            .listedKeys = {arena}};
}

}  // namespace

void RandomMatch::describe(Description<RandomMatch>& type) {
    type.field("plLeft", &RandomMatch::plLeft);
    type.field("searchPanel", &RandomMatch::searchPanel);
    type.field("refusedNotice", &RandomMatch::refusedNotice);
    type.state("arena", &RandomMatch::arena);
    type.method("createRoom", &RandomMatch::createRoom);
    type.method("createFBRoom", &RandomMatch::createFBRoom);
    type.method("answerInvite", &RandomMatch::answerInvite);
    type.method("acceptInvite", &RandomMatch::acceptInvite);
    type.method("sendInvitation", &RandomMatch::sendInvitation);
    type.method("cancelSearch", &RandomMatch::cancelSearch);
}

void RandomMatch::setmeUp() {
    arena = myUtils::getArena(KeptState::Instance(app()).tp);
}

void RandomMatch::createRoom() {
    beginSearch(Search::Ranked, get<Account>()->tempName);
}

void RandomMatch::createFBRoom(std::string fbIDE) {
    beginFriendly(Search::Host, std::move(fbIDE));
}

void RandomMatch::answerInvite(std::string ownId) {
    beginFriendly(Search::Guest, std::move(ownId));
}

void RandomMatch::acceptInvite(std::string roomName) {
    rooms().joinRoom(std::move(roomName));
}

void RandomMatch::cancelSearch() {
    // With an opponent found, the arena is already on its way.
    if (search == Search::None) return;
    rooms().disconnect();
    endSearch();
}

void RandomMatch::beginFriendly(Search kind, std::string roomName) {
    fbID = std::move(roomName);
    beginSearch(kind, service<Preferences>().text(preference::playerName));
}

void RandomMatch::beginSearch(Search kind, std::string playerName) {
    if (scene().loading()) return;

    // Both search and arena must be set before connect, because onConnected picks its action by
    // the one and its room by the other.
    search = kind;
    KeptState::Instance(app()).isFriendly = kind != Search::Ranked;
    setmeUp();
    rooms().setPlayerName(std::move(playerName));
    rooms().connect(std::string(VERSION));
    rooms().setSceneSync(true);
    if (searchPanel) searchPanel->show();
}

void RandomMatch::endSearch() {
    // Once enterArena has set search to None this returns early, so isFriendly outlives the search
    // and onPlayerLeft can still read it in the battle.
    if (std::exchange(search, Search::None) == Search::None) return;
    KeptState::Instance(app()).isFriendly = false;
    if (searchPanel) searchPanel->hide();
}

void RandomMatch::onConnected() {
    switch (search) {
        case Search::Ranked: return rooms().joinRandomRoom({{arena, arena}}, playersInBattle);
        case Search::Host: return rooms().createRoom(fbID, roomFor(arena, false));
        case Search::Guest: return acceptInvite(fbID);
        case Search::None: return;
    }
}

// The ranked search found no room for this arena, so this player opens one and waits there for
// onPlayerEntered.
void RandomMatch::onNoRandomRoom() {
    rooms().createRoom({}, roomFor(arena, true));
}

void RandomMatch::onRoomRefused(const std::string& reason) {
    log().info("No friendly battle: {}", reason);
    cancelSearch();
    if (refusedNotice) refusedNotice->show();
}

void RandomMatch::onJoinedRoom() {
    // The room's creator counts one player here and waits; the one who joins counts two and goes
    // on.
    if (std::ssize(rooms().players()) == playersInBattle) enterArena();
}

void RandomMatch::onPlayerEntered(const RoomPlayer&) {
    enterArena();
}

void RandomMatch::enterArena() {
    // An arena's own match maker has chosen none.
    if (arena.empty()) return;

    search = Search::None;
    // Closed now, or a third player could slip in between one's leaving and the other's hearing of it.
    rooms().setRoomOpen(false);
    rooms().loadScene(arena);
}

void RandomMatch::onPlayerLeft(const RoomPlayer& player) {
    rooms().setRoomOpen(false);
    Account& controller = *get<Account>();
    Battle& battle = controller.topic<Battle>();
    // May settle a battle that was waiting for the opponent's last blow, so evaluatedBattle is
    // read after it: a battle decided here brings no notice and no penalty.
    battle.opponentLeft();
    if (battle.evaluatedBattle) return;

    if (plLeft) plLeft->show();
    if (!scenes::isArena(scene(), scene().buildIndex()) || KeptState::Instance(app()).isFriendly) return;

    // Either zero or less than the opponent's trophies: one who has exactly the penalty is charged
    // 0.
    const int penalty = battle.enTP > rules::leaverPenalty ? rules::leaverPenalty : 0;
    start(controller.updateTPEN(player.name, penalty));
}

void RandomMatch::onConnectionLost() {
    // Does nothing in an arena, where search is None already.
    endSearch();
    Account& controller = *get<Account>();
    // A decided battle needs the relay no more, and its result dialog leads to the same restart.
    if (!controller.topic<Battle>().evaluatedBattle) controller.notConnectedDialog();
}

Rooms& RandomMatch::rooms() const {
    return service<Rooms>();
}

}  // namespace korvane
