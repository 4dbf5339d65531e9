#pragma once

#include <string>

namespace korvane::rules {

constexpr int arenaCount = 8;
/// What a player who walks out of a battle loses at most.
constexpr int leaverPenalty = 24;

struct TrophyBand {
    int lowest = 0;
    int highest = 0;
};

/// From 1 to `arenaCount`. The first and the last arena are open-ended.
int arenaFor(int trophies);
/// "_Arena1" to "_Arena8", for arena 1 to `arenaCount`.
std::string arenaScene(int arena);
std::string arenaSceneFor(int trophies);
TrophyBand trophyBandFor(int trophies);

/// How much of a win a battle was.
enum class BattleScore {
    None,          ///< A loss, or a win in which no enemy tower fell.
    SideTowerWin,  ///< A win in which an enemy side tower fell.
    KingOnlyWin,   ///< A win that felled the king tower past both side towers.
};

/// The new trophy count, which may be negative. A win against a far weaker opponent can lower it.
int trophiesAfterBattle(int trophies, int opponentTrophies, BattleScore score);

}  // namespace korvane::rules
