#include "account/game_manager.h"

namespace korvane {

void GameManager::describeChests(Description<GameManager>&) {}

void GameManager::showArena() {}

void GameManager::showChests() {}

void GameManager::showLevelUp() {}

}  // namespace korvane
