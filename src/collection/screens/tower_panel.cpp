/*
 * Writes the figures of the king's tower and a side tower into eight labels. Hit points and damage
 * are looked up by level, while range and speed are fixed texts.
 */
#include "collection/screens/tower_panel.h"

#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "rules/progression.h"

namespace korvane {

// The described names differ from the members: "hp_Qty_Castle" fills kingHitPoints, for one.
// Renaming a member leaves its described name as it is.
void TowerPanel::describe(Description<TowerPanel>& type) {
    type.field("hp_Qty_Castle", &TowerPanel::kingHitPoints).required();
    type.field("damage_Qty_Castle", &TowerPanel::kingDamage).required();
    type.field("range_Qty_Castle", &TowerPanel::kingRange).required();
    type.field("speed_Qty_Castle", &TowerPanel::kingSpeed).required();
    type.field("hp_Qty_Tower", &TowerPanel::sideHitPoints).required();
    type.field("damage_Qty_Tower", &TowerPanel::sideDamage).required();
    type.field("range_Qty_Tower", &TowerPanel::sideRange).required();
    type.field("speed_Qty_Tower", &TowerPanel::sideSpeed).required();
}

void TowerPanel::show(std::optional<int> playerLevel) const {
    const auto showStrength = [playerLevel](rules::TowerKind kind, const Ref<Label>& hitPoints,
                                            const Ref<Label>& damage) {
        // The 0 only lets the lookup run without a level; its result is then dropped, as both
        // labels get a dash.
        const rules::TowerStrength strength = rules::towerStrength(kind, playerLevel.value_or(0));
        hitPoints->setText(playerLevel ? std::to_string(strength.hitPoints) : "-");
        damage->setText(playerLevel ? std::to_string(strength.damage) : "-");
    };
    showStrength(rules::TowerKind::King, kingHitPoints, kingDamage);
    showStrength(rules::TowerKind::Side, sideHitPoints, sideDamage);
    // The panel's own figures for reach and hits a second, which no level changes.
    kingRange->setText("7");
    // Set even when the level is unknown.
    kingSpeed->setText("1");
    sideRange->setText("7.5");
    sideSpeed->setText("0.8");
}

}  // namespace korvane
