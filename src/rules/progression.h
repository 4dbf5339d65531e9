#pragma once

#include <optional>
#include <string_view>

#include "rules/rarity.h"

namespace korvane::rules {

/// The step from one card level to the next.
struct Upgrade {
    int copies = 0;
    int coins = 0;
    int experience = 0;  ///< Given to the player.
};

/// The last level that the upgrade table knows.
int highestCardLevel(Rarity rarity);
/// The last level of any card.
int highestCardLevel();
/// All zero for a level that the table does not know.
Upgrade upgradeFrom(int level, Rarity rarity);

/// Hit points or damage at a card level: level k adds (k - 1) * `perLevel` to the level before. 0 below level 1.
int scaledByLevel(int base, int perLevel, int level);
/// The same for a unit on the field, summed in single precision. Below level 1 it keeps `base`.
float cardLevelScaling(float base, float perLevel, int level);
/// A duration at a card level: every level, the first too, adds `perLevel`. 0 below level 1.
float durationAtLevel(float base, float perLevel, int level);

constexpr int highestPlayerLevel = 13;

/// The experience that takes a player out of `playerLevel`; 0 where no level follows.
int experienceToLeave(int playerLevel);
int playerLevelFor(int experience);

enum class TowerKind { King, Side };

struct TowerStrength {
    int hitPoints = 0;
    int damage = 0;
};

/// The kind of one of the six towers, by the name of its object.
std::optional<TowerKind> towerKindOf(std::string_view towerName);
/// All zero for a level that no player can have.
TowerStrength towerStrength(TowerKind kind, int playerLevel);

}  // namespace korvane::rules
