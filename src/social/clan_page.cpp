#include "account/game_manager.h"

namespace korvane {

void GameManager::describeClans(Description<GameManager>&) {}

void GameManager::showOwnClan() {}

}  // namespace korvane
