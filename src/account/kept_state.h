#pragma once

#include <string>
#include <vector>

#include "account/topics.h"
#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/template_ref.h"

namespace korvane {

struct Model;

/// The state that outlives scenes, as the folders below the controller read it: the kept half of `GlobalControl`,
/// which every scene brings along, and of which all but the first remove themselves. Nothing here is saved: each login
/// fills it anew.
class KeptState : public Component, public Topics {
public:
    static void describe(Description<KeptState>& type);
    static KeptState& Instance(Application& app) { return *app.singleton<KeptState>(); }

    // The player, as of the last login.

    bool loggedIn = false;  ///< Until then the numbers here are not the player's, and must not be saved.
    int tp = 0;             ///< Trophies.
    int crowns = 0;         ///< Toward the crown chest.
    int wins = 0;
    int playerLevel = 0;
    int c = 0;                      ///< Coins.
    int g = 0;                      ///< Gems.
    std::vector<int> cardsLevel;    ///< By card index.
    std::vector<TemplateRef> card;  ///< The deck, in slot order.

    // The battle.

    /// The login does this: by then the backend has dealt the chest of a won battle into a slot.
    void forgetBattle();

    std::string myside;  ///< "red" or "blue".
    bool isTraining = false;
    bool isFriendly = false;
    bool didWin = false;
    int enLvl = 0;  ///< The opponent's player level.
    /// Which towers have fallen: left, centre and right, of red and of blue.
    bool tower_l_r = false, tower_c_r = false, tower_r_r = false;
    bool tower_l_b = false, tower_c_b = false, tower_r_b = false;
    std::vector<Ref<Object>> ghosts;  ///< The placement ghosts on the field.
    /// Outlines of the ground that a side has gained: beyond its right bridge, its left one, or both.
    Asset<Model> areaRed1, areaRed2, areaRed3;
    Asset<Model> areaBlue1, areaBlue2, areaBlue3;

    // The shop.

    bool crRunning = false;  ///< A purchase waits to be uploaded.
    float seconds = 1;       ///< Until it is.
};

}  // namespace korvane
