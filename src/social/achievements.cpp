/*
 * Completes achievements with the games service, pays their rewards, and marks the completed ones
 * on the achievements screen. Both Leaderboard methods do nothing unless the player is signed in,
 * then fetch the service's list and decide from it through lists(). A failed fetch therefore
 * neither reports, pays nor marks anything.
 */
#include "social/achievements.h"

#include "account/account.h"
#include "engine/scene/description.h"
#include "engine/ui/picture.h"
#include "platform/games/games_service.h"
#include "rules/field_names.h"
#include "social/leaderboard.h"

namespace korvane {
namespace {

using Achievements = Result<std::vector<wire::games::Achievement>>;

// Pairs the key of the string that holds an achievement's id with the name of the scene object
// that shows it.
constexpr std::pair<int, std::string_view> rows[] = {{rules::field::teamPlayerAchievement, "teamPlayerAchiv"},
                                                     {rules::field::twentyCardsAchievement, "gatherer2Achiv"},
                                                     {rules::field::fortyCardsAchievement, "gathererAchiv"},
                                                     {rules::field::secondArenaAchievement, "climbinUpAchiv"},
                                                     {rules::field::sixthArenaAchievement, "climbinUp2Achiv"}};

// False also when the fetch failed or the id is not in the list, so a false answer for `completed`
// does not mean the opposite state. With only "a" listed, as completed, asking for "b" gives false
// either way.
bool lists(const Achievements& all, const std::string& id, bool completed) {
    return all &&
           std::ranges::any_of(*all, [&](const auto& one) { return one.id == id && one.completed == completed; });
}

}  // namespace

void Leaderboard::setMyAC(const std::string& achivid, int gemsAchiv, int expAchiv) {
    constexpr int complete = 100;
    auto& games = controller.service<GamesService>();
    if (!games.signedIn()) return;

    const auto pay = controller.whileAlive(
        [&controller = controller, gemsAchiv, expAchiv](const Result<wire::games::Progress>& report) {
            // Payment hangs on the report that newly completes the achievement, so a repeated
            // report of one already complete pays nothing.
            if (!report || !report->newlyCompleted) return;
            controller.experience += expAchiv;
            // Runs after the experience is added, so that the level is worked out from the new
            // total.
            controller.upgradeLevel();
            controller.Gems += gemsAchiv;
            controller.updateQty();  // It carries the experience, which the record save after it does not.
        });
    // The id and `pay` are captured by value, because the answer may come after this method has
    // returned.
    games.achievements(controller.whileAlive([&games, achivid, pay](const Achievements& all) {
        if (lists(all, achivid, false)) games.reportProgress(achivid, complete, pay);
    }));
}

void Leaderboard::showAC() {
    auto& games = controller.service<GamesService>();
    if (!games.signedIn()) return;
    games.achievements(controller.whileAlive([&controller = controller](const Achievements& all) {
        for (const auto& [entry, name] : rows) {
            const auto row = controller.scene().find<achievementManager>(name);
            // A row that the scene does not have is skipped, and the others are still marked.
            if (row && lists(all, controller.strings(entry), true)) row->CheckAchivs();
        }
    }));
}

void achievementManager::describe(Description<achievementManager>& type) {
    type.field("Indicator", &achievementManager::Indicator).required();
    type.field("gemIndicator", &achievementManager::gemIndicator).required();
    type.field("expIndicator", &achievementManager::expIndicator).required();
    type.field("diagonalIndicator", &achievementManager::diagonalIndicator).required();
    type.field("rewardIndicator", &achievementManager::rewardIndicator).required();
    type.field("badgeIndicator", &achievementManager::badgeIndicator).required();
}

// Goes one way: nothing here brings the hidden marks back.
void achievementManager::CheckAchivs() {
    Indicator->show();
    for (const auto& mark : {gemIndicator, expIndicator, diagonalIndicator, rewardIndicator}) mark->hide();
    badgeIndicator->color = Color();
}

}  // namespace korvane
