/*
 * Fills the list of best players in three waits, each started by the answer to the one before: the
 * top scores, the profiles of their players, then the backend's records for those names. `showLB`
 * starts the chain and `searchClan` ends it by building the rows. The list is emptied first, so a
 * step that fails leaves the notice on show.
 */
#include "social/leaderboard.h"

#include "account/account.h"
#include "account/backend_form.h"
#include "engine/scene/description.h"
#include "engine/scene/scene.h"
#include "platform/games/games_service.h"
#include "platform/http/http.h"
#include "rules/field_names.h"
#include "social/player_row.h"
#include "social/records.h"

namespace korvane {

using wire::games::Profile;
using wire::games::Score;

void Leaderboard::describe(Description<Leaderboard>& type) {
    type.field("Template", &Leaderboard::Template);
    type.field("Content", &Leaderboard::Content);
    type.field("emptyNotice", &Leaderboard::emptyNotice);
    type.field("guestProfileGO", &Leaderboard::guestProfileGO);
    type.method("showAC", &Leaderboard::showAC);
    type.method("showLB", &Leaderboard::showLB);
}

void Leaderboard::showLB() {
    auto& games = controller.service<GamesService>();
    if (!games.signedIn()) return;
    clearLeaderboard();

    const auto withScores = [this, &games](const Result<std::vector<Score>>& scores) {
        if (!scores) return;
        std::vector<std::string> userIds;
        for (const Score& score : *scores) userIds.push_back(score.userId);
        // The scores are copied into the callback because they are needed again after this second
        // answer, when the first callback has returned.
        games.profiles(userIds,
                       controller.whileAlive([this, scores = *scores](const Result<std::vector<Profile>>& users) {
                           if (users) controller.start(searchClan(*users, scores));
                       }));
    };
    games.topScores(controller.strings(rules::field::trophyLeaderboard), wire::games::mostRows,
                    controller.whileAlive(withScores));
}

// Both lists are taken by value, since the routine still reads them after its wait. They must be
// in the same order, as a row joins record i with score i.
Routine Leaderboard::searchClan(std::vector<Profile> users, std::vector<Score> data) {
    BackendForm form(controller.app(), controller.hash, controller.tempName);
    for (std::size_t i = 0; i < users.size(); ++i) form.add(fmt::format("user{}", i), users[i].name);
    const Request request = form.post(controller.addresses.uSearchUsers);
    co_await request;

    clearLeaderboard();  // Of an earlier showing that was answered meanwhile.
    const auto records = parseLookup(request.text(), data.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& record = records[i];
        // A skipped record still uses up its index, so the rows after it keep their own scores.
        if (record.size() < 3 || record[0].empty()) continue;
        auto& row = *controller.scene().create(Template, {.parent = Content}).get<leaderboardResult>();
        row.getInfo(record[0], std::to_string(data[i].value), std::to_string(data[i].rank), record[1], record[2]);
        row.guestProfileGO = guestProfileGO;
        // Hidden only once a row exists; an answer without a usable record leaves the notice up.
        emptyNotice->hide();
    }
}

void Leaderboard::clearLeaderboard() {
    for (const auto& row : Content->children()) row->remove();
    emptyNotice->show();
}

}  // namespace korvane
