#include "collection/battle_page.h"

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

Part<BattlePage> makeBattlePage(GameManager& controller) {
    return {new BattlePage(controller), [](BattlePage* page) { delete page; }};
}

void GameManager::showArena() {
    battlePage->showArena();
}

void GameManager::showLevelUp() {
    battlePage->showLevelUp();
}

void BattlePage::showArena() {
    const int arena = controller.arenaLevel;
    arenaButton->setSprite(controller.arenas.at(arena - 1));
    arena_placeHolder->setSprite(controller.arenas.at(arena - 1));
    arena_level->setText(fmt::format("ARENA {}", arena));
    arenaTable->getLevel(arena);
    nameTxt->setText(controller.playerEntries.name);
    trophyTxt->setText(std::to_string(controller.playerEntries.trophies));
}

void BattlePage::showLevelUp() {
    canvasLevelUp->hide();  // It fills itself when shown, and one level may follow another at once.
    canvasLevelUp->show();
}

}  // namespace korvane
