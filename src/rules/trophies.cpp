/*
 * Sorts trophy counts into arenas by a table of inclusive upper bounds, and computes a new count
 * from both players' counts and the battle's score.
 */
#include "rules/trophies.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

namespace korvane::rules {
namespace {

// A count equal to a top still belongs to that arena: 400 gives arena 1, 401 gives arena 2.
constexpr std::array<int, arenaCount> bandTops = {400, 800, 1100, 1400, 1700, 2000, 2300, 2600};

float pointsOf(BattleScore score) {
    constexpr float points[] = {0.0F, 0.9F, 1.0F};
    return points[static_cast<int>(score)];
}

}  // namespace

int arenaFor(int trophies) {
    int arena = 1;
    while (arena < arenaCount && trophies > bandTops[arena - 1]) ++arena;
    return arena;
}

std::string arenaScene(int arena) {
    return fmt::format("_Arena{}", arena);
}

std::string arenaSceneFor(int trophies) {
    return arenaScene(arenaFor(trophies));
}

TrophyBand trophyBandFor(int trophies) {
    const int arena = arenaFor(trophies);
    // A band starts one above the top before it: 900 trophies lie in arena 3, from 801 to 1100.
    return {arena == 1 ? 0 : bandTops[arena - 2] + 1, bandTops[arena - 1]};
}

int trophiesAfterBattle(int trophies, int opponentTrophies, BattleScore score) {
    constexpr float tenfoldOddsGap = 400;
    constexpr float stake = 60;
    // Single precision, in this order, is part of the result: an even win gives 23 from 0, but 24 from 1000.
    const auto gap = static_cast<float>(std::int64_t{opponentTrophies} - trophies);
    // Equal counts expect 0.5; a player 400 behind expects 1 / 11, about 0.09.
    const float expected = 1.0F / (std::pow(10.0F, gap / tenfoldOddsGap) + 1.0F);
    const float change = (pointsOf(score) - expected) * stake;
    return static_cast<int>(change + static_cast<float>(trophies));
}

}  // namespace korvane::rules
