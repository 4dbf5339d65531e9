/*
 * Holds the growth tables and formulas for cards, players and towers. Most lookups go through
 * `at`, which turns a level into an index and gives 0 outside the table, so callers get zeros
 * rather than a failure. Three scaling functions turn a base and a step into a value at a level,
 * and they differ in how steps add up and in what a level below 1 gives.
 */
#include "rules/progression.h"

#include <algorithm>
#include <array>

#include "rules/words.h"

namespace korvane::rules {
namespace {

/// One number for each level from 1 on.
using ByLevel = std::array<int, 13>;

// `highestLevel` also tells how much of each row is filled; the rest of the 13 places are 0. Rows
// are picked by the numeric value of Rarity, so they must keep its order.
struct UpgradeTable {
    int highestLevel;
    ByLevel coins;
    ByLevel experience;
};

constexpr ByLevel copiesNeeded = {2, 3, 4, 10, 20, 50, 100, 200, 400, 800, 1000, 2000, 5000};

/// By rarity.
constexpr UpgradeTable upgradeTables[] = {
    {.highestLevel = 13,
     .coins = {2, 5, 20, 50, 150, 400, 1000, 2000, 4000, 8000, 20000, 50000, 100000},
     .experience = {2, 4, 5, 6, 10, 25, 50, 100, 200, 400, 600, 800, 1600}},
    {.highestLevel = 11,
     .coins = {20, 50, 150, 400, 1000, 2000, 4000, 8000, 20000, 50000, 100000},
     .experience = {2, 6, 10, 25, 50, 100, 200, 400, 600, 800, 1600}},
    {.highestLevel = 8,
     .coins = {200, 400, 2000, 4000, 8000, 20000, 50000, 100000},
     .experience = {10, 25, 50, 100, 200, 400, 1000, 1600}},
    {.highestLevel = 5, .coins = {3000, 5000, 20000, 50000, 100000}, .experience = {200, 400, 1000, 1600, 2000}},
};

// Total experience, not the amount since the last level. The thirteenth place is 0.
constexpr ByLevel levelThresholds = {20, 50, 100, 200, 400, 1000, 2000, 5000, 10000, 30000, 40000, 80000};

constexpr ByLevel kingHitPoints = {2400, 2568, 2736, 2904, 3096, 3312, 3528, 3768, 4008, 4392, 4824, 5304, 5832};
constexpr ByLevel kingDamage = {50, 53, 57, 60, 64, 69, 73, 78, 83, 91, 100, 110, 121};
constexpr ByLevel sideHitPoints = {1400, 1512, 1624, 1750, 1890, 2030, 2184, 2352, 2534, 2786, 3052, 3346, 3668};
constexpr ByLevel sideDamage = {50, 54, 58, 62, 67, 72, 78, 84, 90, 99, 109, 119, 131};

int at(const ByLevel& row, int level) {
    return level >= 1 && level <= std::ssize(row) ? row[level - 1] : 0;
}

}  // namespace

int highestCardLevel(Rarity rarity) {
    return upgradeTables[static_cast<int>(rarity)].highestLevel;
}

int highestCardLevel() {
    return std::ranges::max(upgradeTables, {}, &UpgradeTable::highestLevel).highestLevel;
}

Upgrade upgradeFrom(int level, Rarity rarity) {
    const UpgradeTable& table = upgradeTables[static_cast<int>(rarity)];
    // The highest level itself still has costs. Without this test, level 6 of a rarity that ends
    // at 5 would ask for 50 copies and no coins, since `copiesNeeded` is shared by all rarities.
    if (level > table.highestLevel) return {};
    return {at(copiesNeeded, level), at(table.coins, level), at(table.experience, level)};
}

// Level n adds 0 + 1 + ... + (n - 1) steps: base 100 and step 10 give 100 at level 1 and 160 at
// level 4. A level below 1 gives the base.
float cardLevelScaling(float base, float perLevel, int level) {
    for (int i = 0; i < level; ++i) base += static_cast<float>(i) * perLevel;
    return base;
}

int scaledByLevel(int base, int perLevel, int level) {
    // The same sum in closed form: 100 + 10 * 4 * 3 / 2 = 160. One of two neighbouring levels is
    // even, so the division leaves no remainder.
    return level < 1 ? 0 : base + perLevel * level * (level - 1) / 2;
}

// Adds one full step per level, the first included: base 2 and step 0.5 give 2.5 at level 1 and
// 3.5 at level 3.
float durationAtLevel(float base, float perLevel, int level) {
    if (level < 1) return 0;
    // Added step by step, since a product rounds differently in single precision.
    for (int step = 0; step < level; ++step) base += perLevel;
    return base;
}

int experienceToLeave(int playerLevel) {
    return at(levelThresholds, playerLevel);
}

// Experience 60 passes 20 and 50 but not 100, so the level is 3. The bound on the level is needed
// because `experienceToLeave` gives 0 past the table, which would let the loop run on.
int playerLevelFor(int experience) {
    int level = 1;
    while (level < highestPlayerLevel && experience >= experienceToLeave(level)) ++level;
    return level;
}

std::optional<TowerKind> towerKindOf(std::string_view towerName) {
    constexpr std::string_view kings[] = {blueTowers.king, redTowers.king};
    constexpr std::string_view sides[] = {blueTowers.left, blueTowers.right, redTowers.left, redTowers.right};
    if (std::ranges::count(kings, towerName) > 0) return TowerKind::King;
    if (std::ranges::count(sides, towerName) > 0) return TowerKind::Side;
    return std::nullopt;
}

// A level outside the tables gives a tower with no hit points and no damage.
TowerStrength towerStrength(TowerKind kind, int playerLevel) {
    if (kind == TowerKind::King) return {at(kingHitPoints, playerLevel), at(kingDamage, playerLevel)};
    return {at(sideHitPoints, playerLevel), at(sideDamage, playerLevel)};
}

}  // namespace korvane::rules
