#include "account/game_manager.h"

namespace korvane {

void GameManager::describeSocial(Description<GameManager>&) {}

void GameManager::setMyAC(const std::string&, int, int) {}

}  // namespace korvane
