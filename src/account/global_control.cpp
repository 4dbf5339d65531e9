/*
 * Registers the component's fields and makes the first instance created the one that stays.
 * onCreate puts it into the application's singleton slot, which Instance dereferences unchecked,
 * so that slot must be filled before Instance is called.
 */
#include "account/global_control.h"

#include "engine/render/model/model.h"
#include "engine/scene/description.h"
#include "engine/scene/screen.h"

namespace korvane {

void GlobalControl::describe(Description<GlobalControl>& type) {
    // What content sets stands until the first login, for a game that is started in another scene than the first.
    type.field("playerLevel", &GlobalControl::playerLevel);
    type.field("cardsLevel", &GlobalControl::cardsLevel);
    type.field("card", &GlobalControl::card);
    type.state("tp", &GlobalControl::tp);
    type.state("crowns", &GlobalControl::crowns);
    type.state("wins", &GlobalControl::wins);
    type.state("c", &GlobalControl::c);
    type.state("g", &GlobalControl::g);

    type.state("myside", &GlobalControl::myside);
    type.field("isTraining", &GlobalControl::isTraining);
    type.state("isFriendly", &GlobalControl::isFriendly);
    type.state("didWin", &GlobalControl::didWin);
    type.state("enLvl", &GlobalControl::enLvl);
    type.field("areaRed1", &GlobalControl::areaRed1);
    type.field("areaRed2", &GlobalControl::areaRed2);
    type.field("areaRed3", &GlobalControl::areaRed3);
    type.field("areaBlue1", &GlobalControl::areaBlue1);
    type.field("areaBlue2", &GlobalControl::areaBlue2);
    type.field("areaBlue3", &GlobalControl::areaBlue3);
}

void GlobalControl::onCreate() {
    service<Screen>().keepAwake = true;

    // A reference to the slot itself, so the assignment below changes what Instance returns.
    Ref<GlobalControl>& instance = app().singleton<GlobalControl>();
    if (instance) {
        object().remove();
    } else {
        scene().keepAcrossLoads(object());
        instance = *this;
    }
    // Runs for each scene's copy, but on the kept instance, since this object may just have been
    // removed. The slot is filled on both paths by now.
    instance->startSocialNetwork();
}

void GlobalControl::forgetBattle() {
    // The side, the opponent's level and the ghosts stay as they are.
    isTraining = isFriendly = didWin = false;
    tower_l_r = tower_c_r = tower_r_r = false;
    tower_l_b = tower_c_b = tower_r_b = false;
}

}  // namespace korvane
