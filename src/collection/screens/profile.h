#pragma once

#include "collection/screens/tower_panel.h"
#include "engine/scene/component.h"

namespace korvane {

class Label;

/// The player's own profile, filled each time that it is shown.
class playerProfile final : public Component {
public:
    static void describe(Description<playerProfile>& type);

private:
    void onEnable() override;
    void showTowers(int playerLevel) const;

    Ref<Label> player_Name, clanTag, fav_Card;
    Ref<Label> trophies_Text, highesttrophies_Text, wins_Text, experience_Text, cardsfound_Text;
    Ref<Label> towerLevels, towerLevels2;
    TowerPanel towers;
};

}  // namespace korvane
