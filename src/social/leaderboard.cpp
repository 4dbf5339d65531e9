// The part of GameManager that lists the best players. The games service knows their scores, the backend their names.
#include "account/backend_form.h"
#include "account/game_manager.h"
#include "engine/scene/scene.h"
#include "platform/games/games_service.h"
#include "platform/http/http.h"
#include "rules/field_names.h"
#include "social/player_row.h"
#include "social/records.h"

namespace korvane {

using wire::games::Profile;
using wire::games::Score;

void GameManager::showLB() {
    auto& games = service<GamesService>();
    if (!games.signedIn()) return;
    clearLeaderboard();

    const auto withScores = [this, &games](const Result<std::vector<Score>>& scores) {
        if (!scores) return;
        std::vector<std::string> userIds;
        for (const Score& score : *scores) userIds.push_back(score.userId);
        games.profiles(userIds, whileAlive([this, scores = *scores](const Result<std::vector<Profile>>& users) {
                           if (users) start(searchClan(*users, scores));
                       }));
    };
    games.topScores(strings(rules::field::trophyLeaderboard), wire::games::mostRows, whileAlive(withScores));
}

Routine GameManager::searchClan(std::vector<Profile> users, std::vector<Score> data) {
    BackendForm form(app(), hash, tempName);
    for (std::size_t i = 0; i < users.size(); ++i) form.add(fmt::format("user{}", i), users[i].name);
    const Request request = form.post(addresses.uSearchUsers);
    co_await request;

    clearLeaderboard();  // Of an earlier showing that was answered meanwhile.
    const auto records = parseLookup(request.text(), data.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& record = records[i];
        if (record.size() < 3 || record[0].empty()) continue;
        auto& row = *scene().create(leaderboard.Template, {.parent = leaderboard.Content}).get<leaderboardResult>();
        row.getInfo(record[0], std::to_string(data[i].value), std::to_string(data[i].rank), record[1], record[2]);
        row.guestProfileGO = guestProfileGO;
        leaderboard.emptyNotice->hide();
    }
}

void GameManager::clearLeaderboard() {
    for (const auto& row : leaderboard.Content->children()) row->remove();
    leaderboard.emptyNotice->show();
}

}  // namespace korvane
