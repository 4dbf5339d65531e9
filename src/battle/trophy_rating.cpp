/*
 * Rates a battle from the tower flags in `KeptState` and both trophy counts, and leaves the sums,
 * the arena's scene and the band to the trophy rules.
 */
#include "battle/trophy_rating.h"

#include "account/kept_state.h"
#include "rules/trophies.h"

namespace korvane {
namespace {

// A side tower outranks the king: if both fell, the win is still a `SideTowerWin`.
rules::BattleScore scoreOfWin(bool sideTowerFell, bool kingFell) {
    if (sideTowerFell) return rules::BattleScore::SideTowerWin;
    return kingFell ? rules::BattleScore::KingOnlyWin : rules::BattleScore::None;
}

}  // namespace

int myUtils::getTrophieCount(int playerBTrophies, bool didWon, std::string_view side) const {
    const KeptState& global = KeptState::Instance(app());
    // Stays `None` after a loss, or for a side that is neither word, and the rules are still
    // asked.
    auto score = rules::BattleScore::None;
    if (didWon && side == "red") score = scoreOfWin(global.tower_l_b || global.tower_r_b, global.tower_c_b);
    if (didWon && side == "blue") score = scoreOfWin(global.tower_l_r || global.tower_r_r, global.tower_c_r);
    return rules::trophiesAfterBattle(global.tp, playerBTrophies, score);
}

std::string myUtils::getArena(int currTrophies) {
    return rules::arenaSceneFor(currTrophies);
}

std::string myUtils::trophyRange(int currTrophies) {
    const auto [lowest, highest] = rules::trophyBandFor(currTrophies);
    return fmt::format("{},{}", lowest, highest);
}

}  // namespace korvane
