// The way from the menu into the adventure, and back.
#include "account/game_manager.h"
#include "account/global_control.h"
#include "account/scenes.h"
#include "engine/scene/description.h"
#include "platform/rooms/rooms.h"

namespace korvane {

void GameManager::describeAdventure(Description<GameManager>& type) {
    type.method("OnAdventureGo", &GameManager::OnAdventureGo);
    type.method("leaveAdventure", &GameManager::leaveAdventure);
}

void GameManager::OnAdventureGo() {
    // A quest's reward is added to these, which the menu may have changed since the login.
    if (recordApplied) {
        GlobalControl& state = GlobalControl::Instance(app());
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
