/*
 * Registers the kept fields and resets the outcome of a battle. The login writes the player's
 * numbers here through Instance, which dereferences the application's singleton slot unchecked, so
 * an instance must be in place before the first login.
 */
#include "account/kept_state.h"

#include "engine/render/model/model.h"
#include "engine/scene/description.h"

namespace korvane {

void KeptState::describe(Description<KeptState>& type) {
    // What content sets stands until the first login, for a game that is started in another scene than the first.
    type.field("playerLevel", &KeptState::playerLevel);
    type.field("cardsLevel", &KeptState::cardsLevel);
    type.field("card", &KeptState::card);
    type.state("tp", &KeptState::tp);
    type.state("crowns", &KeptState::crowns);
    type.state("wins", &KeptState::wins);
    type.state("c", &KeptState::c);
    type.state("g", &KeptState::g);

    type.state("myside", &KeptState::myside);
    type.field("isTraining", &KeptState::isTraining);
    type.state("isFriendly", &KeptState::isFriendly);
    type.state("didWin", &KeptState::didWin);
    type.state("enLvl", &KeptState::enLvl);
    type.field("areaRed1", &KeptState::areaRed1);
    type.field("areaRed2", &KeptState::areaRed2);
    type.field("areaRed3", &KeptState::areaRed3);
    type.field("areaBlue1", &KeptState::areaBlue1);
    type.field("areaBlue2", &KeptState::areaBlue2);
    type.field("areaBlue3", &KeptState::areaBlue3);
}

// Clears the two mode flags, the result and the six tower flags, so none carries over into the
// next battle. myside, enLvl and ghosts are left alone.
void KeptState::forgetBattle() {
    isTraining = isFriendly = didWin = false;
    tower_l_r = tower_c_r = tower_r_r = false;
    tower_l_b = tower_c_b = tower_r_b = false;
}

}  // namespace korvane
