#pragma once

#include <optional>

#include "engine/scene/description.h"

namespace korvane {

class Label;

/// The figures of the king's tower and a side tower at one player level, which both profiles show.
struct TowerPanel {
    Ref<Label> kingHitPoints, kingDamage, kingRange, kingSpeed;
    Ref<Label> sideHitPoints, sideDamage, sideRange, sideSpeed;

    template <class Owner>
    static void describe(Description<Owner>& type, TowerPanel Owner::*panel) {
        type.field("hp_Qty_Castle", panel, &TowerPanel::kingHitPoints).required();
        type.field("damage_Qty_Castle", panel, &TowerPanel::kingDamage).required();
        type.field("range_Qty_Castle", panel, &TowerPanel::kingRange).required();
        type.field("speed_Qty_Castle", panel, &TowerPanel::kingSpeed).required();
        type.field("hp_Qty_Tower", panel, &TowerPanel::sideHitPoints).required();
        type.field("damage_Qty_Tower", panel, &TowerPanel::sideDamage).required();
        type.field("range_Qty_Tower", panel, &TowerPanel::sideRange).required();
        type.field("speed_Qty_Tower", panel, &TowerPanel::sideSpeed).required();
    }

    /// An unknown level shows a dash for what depends on it.
    void show(std::optional<int> playerLevel) const;
};

}  // namespace korvane
