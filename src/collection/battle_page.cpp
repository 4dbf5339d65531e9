/*
 * Fills the battle page from the controller's arena level and player entries, and restarts the
 * level-up canvas on request. `showArena` copies the values once, so it has to run again after
 * they change.
 */
#include "collection/battle_page.h"

#include "account/account.h"
#include "collection/screens/arena_table.h"
#include "engine/render/flat/sprite.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace korvane {

void BattlePage::describe(Description<BattlePage>& type) {
    type.field("arenas", &BattlePage::arenas);
    type.field("arenaButton", &BattlePage::arenaButton);
    type.field("arena_placeHolder", &BattlePage::arena_placeHolder);
    type.field("arena_level", &BattlePage::arena_level);
    type.field("arenaTable", &BattlePage::arenaTable);
    type.field("nameTxt", &BattlePage::nameTxt);
    type.field("trophyTxt", &BattlePage::trophyTxt);
    type.field("canvasLevelUp", &BattlePage::canvasLevelUp);
}

void BattlePage::showArena() {
    const int arena = controller.arenaLevel;
    // Arenas count from 1 and sprites from 0, so arena 3 takes `arenas[2]`. An arena of 0, or one
    // beyond the list, makes `at` throw before anything on the page has changed.
    arenaButton->setSprite(arenas.at(arena - 1));
    arena_placeHolder->setSprite(arenas.at(arena - 1));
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
