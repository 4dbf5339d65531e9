/*
 * Two buttons that start a match through RandomMatch: one first asks Chests for an empty slot and
 * shows a message instead when there is none, while the other goes straight to the room.
 */
#include "collection/chests/battle_buttons.h"

#include "account/account.h"
#include "battle/random_match.h"
#include "collection/chests/chests.h"
#include "engine/scene/description.h"

namespace korvane {

void chestSpace::describe(Description<chestSpace>& type) {
    type.field("battleMessage", &chestSpace::battleMessage).required();
    type.field("noSpaceMessage", &chestSpace::noSpaceMessage).required();
    type.method("checkBattle", &chestSpace::checkBattle);
}

void chestSpace::checkBattle() {
    Account& gm = Account::of(scene());
    // Not a pure query: findEmpty also rewrites the type of each empty slot to "".
    if (!gm.topic<Chests>().findEmpty()) return noSpaceMessage->show();
    battleMessage->show();
    gm.get<RandomMatch>()->createRoom();
}

void goBattle::describe(Description<goBattle>& type) {
    type.method("battle", &goBattle::battle);
}

void goBattle::battle() {
    Account::of(scene()).get<RandomMatch>()->createRoom();
}

}  // namespace korvane
