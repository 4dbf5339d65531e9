/*
 * Shows what the player's new level adds to the towers. At each enabling it reads the level from
 * the account, looks up every figure for that level and the one before, and writes the old figure
 * beside the gain.
 */
#include "collection/screens/level_up.h"

#include "account/account.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "rules/words.h"

namespace korvane {

void levelUPCanvas::describe(Description<levelUPCanvas>& type) {
    type.field("levelNumber", &levelUPCanvas::levelNumber).required();
    type.field("castlehitpointsCurrent", &levelUPCanvas::castlehitpointsCurrent).required();
    type.field("castlehitpointsGiven", &levelUPCanvas::castlehitpointsGiven).required();
    type.field("castledamageCurrent", &levelUPCanvas::castledamageCurrent).required();
    type.field("castledamageGiven", &levelUPCanvas::castledamageGiven).required();
    type.field("towerhitpointsCurrent", &levelUPCanvas::towerhitpointsCurrent).required();
    type.field("towerhitpointsGiven", &levelUPCanvas::towerhitpointsGiven).required();
    type.field("towerdamageCurrent", &levelUPCanvas::towerdamageCurrent).required();
    type.field("towerdamageGiven", &levelUPCanvas::towerdamageGiven).required();
}

void levelUPCanvas::onEnable() {
    const int level = Account::of(scene()).playerLevel;
    // Writes one pair of labels. If a tower had 1400 before and has 1512 now, they read "1400" and
    // "+112". The level is captured by value, and the labels are passed by reference.
    const auto compare = [level](std::string_view tower, std::string_view stat, Label& current, Label& given) {
        const float before = Account::getTowershp(tower, stat, level - 1);
        current.setText(floatText(before));
        given.setText("+" + floatText(Account::getTowershp(tower, stat, level) - before));
    };
    compare(rules::blueTowers.king, "hp", *castlehitpointsCurrent, *castlehitpointsGiven);
    compare(rules::blueTowers.king, "dmg", *castledamageCurrent, *castledamageGiven);
    // The left tower alone is looked up for the side towers' single set of labels.
    compare(rules::blueTowers.left, "hp", *towerhitpointsCurrent, *towerhitpointsGiven);
    compare(rules::blueTowers.left, "dmg", *towerdamageCurrent, *towerdamageGiven);
    levelNumber->setText(std::to_string(level));
}

}  // namespace korvane
