#pragma once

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
    Ref<Label> hp_Qty_Castle, damage_Qty_Castle, range_Qty_Castle, speed_Qty_Castle;
    Ref<Label> hp_Qty_Tower, damage_Qty_Tower, range_Qty_Tower, speed_Qty_Tower;
};

}  // namespace korvane
