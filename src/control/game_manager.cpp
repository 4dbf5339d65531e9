// The controller: what it holds, and the way from the menu into the adventure and back.
#include "control/game_manager.h"

#include "account/kept_state.h"
#include "account/scenes.h"
#include "battle/random_match.h"
#include "engine/scene/description.h"
#include "platform/rooms/rooms.h"

namespace korvane {

void GameManager::describe(Description<GameManager>& type) {
    type.base<Account>();
    type.topic(&GameManager::battle);
    type.topic(&GameManager::battlePage);
    type.topic(&GameManager::chests);
    type.topic(&GameManager::collection);
    type.topic(&GameManager::shop);
    type.topic(&GameManager::clan);
    type.topic(&GameManager::leaderboard);
    type.method("OnAdventureGo", &GameManager::OnAdventureGo);
    type.method("leaveAdventure", &GameManager::leaveAdventure);
}

GameManager& GameManager::of(const Scene& scene) {
    return static_cast<GameManager&>(Account::of(scene));
}

void GameManager::chooseArena() {
    // Tells match making of the trophies that the login has brought.
    get<RandomMatch>()->setmeUp();
}

void GameManager::OnAdventureGo() {
    // A quest's reward is added to these, which the menu may have changed since the login.
    if (recordApplied) {
        KeptState& state = KeptState::Instance(app());
        state.c = Coins;
        state.g = Gems;
        state.playerLevel = playerLevel;
    }
    if (service<Rooms>().isConnected()) service<Rooms>().disconnect();
    scene().load(scenes::adventure);
}

void GameManager::leaveAdventure() {
    scene().load(scenes::menu);
}

}  // namespace korvane
