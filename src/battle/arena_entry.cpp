#include "account/game_manager.h"

namespace korvane {

void GameManager::describeBattle(Description<GameManager>&) {}

void GameManager::chooseArena() {}

void GameManager::setUpMatch() {}

void GameManager::setUpTraining() {}

}  // namespace korvane
