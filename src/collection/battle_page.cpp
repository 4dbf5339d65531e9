// The controller's side of the battle page: the arena, the chests and their saves, and the level-up.
#include "account/game_manager.h"
#include "account/global_control.h"
#include "collection/chests/chest_slot.h"
#include "collection/chests/chests.h"
#include "collection/chests/crown_chest.h"
#include "collection/chests/free_chest.h"
#include "collection/screens/arena_table.h"
#include "engine/render/flat/sprite.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace korvane {

void GameManager::describeChests(Description<GameManager>& type) {
    type.field("chestSlots", &GameManager::chests, &Chests::slots);
    type.field("CrownChest", &GameManager::chests, &Chests::CrownChest);
    type.field("freeChest", &GameManager::chests, &Chests::freeChest);
    type.state("chestBeingUnlocked", [](GameManager& gm) { return gm.chests->chestBeingUnlocked; });

    type.field("arenas", &GameManager::arenas);
    type.field("arenaButton", &GameManager::battlePage, &BattlePage::arenaButton);
    type.field("arena_placeHolder", &GameManager::battlePage, &BattlePage::arena_placeHolder);
    type.field("arena_level", &GameManager::battlePage, &BattlePage::arena_level);
    type.field("arenaTable", &GameManager::battlePage, &BattlePage::arenaTable);
    type.field("nameTxt", &GameManager::battlePage, &BattlePage::nameTxt);
    type.field("trophyTxt", &GameManager::battlePage, &BattlePage::trophyTxt);
    type.field("canvasLevelUp", &GameManager::battlePage, &BattlePage::canvasLevelUp);
}

void GameManager::showArena() {
    battlePage.arenaButton->setSprite(arenas.at(arenaLevel - 1));
    battlePage.arena_placeHolder->setSprite(arenas.at(arenaLevel - 1));
    battlePage.arena_level->setText(fmt::format("ARENA {}", arenaLevel));
    battlePage.arenaTable->getLevel(arenaLevel);
    battlePage.nameTxt->setText(playerEntries.name);
    battlePage.trophyTxt->setText(std::to_string(playerEntries.trophies));
}

void GameManager::showLevelUp() {
    battlePage.canvasLevelUp->hide();  // It fills itself when shown, and one level may follow another at once.
    battlePage.canvasLevelUp->show();
}

}  // namespace korvane
