#include "account/game_manager.h"

namespace korvane {

void GameManager::describeCollection(Description<GameManager>&) {}

void GameManager::showCollection() {}

void GameManager::placeInDeck(Object&, int) {}

}  // namespace korvane
