#include "account/game_manager.h"

namespace korvane {

void GameManager::describeShop(Description<GameManager>&) {}

void GameManager::showShop() {}

}  // namespace korvane
