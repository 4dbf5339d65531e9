/*
 * Declares the handlers of the games service, which share only a database and settings that stay
 * fixed after construction.
 */
#pragma once

#include <string>
#include <vector>

#include "base/data.h"
#include "platform/wire/games_calls.h"
#include "server/http/router.h"
#include "server/store/database.h"

namespace korvane::server {

/// Answers the calls of platform/wire/games_calls.h, each in one transaction.
class GamesService {
public:
    // Reads the leaderboard's id and the achievement ids from `settings` once; later changes to
    // the settings have no effect here.
    GamesService(Database& database, const Data& settings);

    // The routes keep a pointer to this object, so it must neither move nor end before the router.
    void addRoutes(Router& router) const;

private:
    wire::games::SignIn signIn(Sql& sql, const Request& request) const;
    wire::games::SignIn signInAs(Sql& sql, const Request& request) const;
    wire::Done signOut(Sql& sql, const Request& request) const;

    wire::Done reportScore(Sql& sql, const Request& request) const;
    std::vector<wire::games::Score> topScores(Sql& sql, const Request& request) const;
    std::vector<wire::games::Profile> profiles(Sql& sql, const Request& request) const;

    std::vector<wire::games::Achievement> achievements(Sql& sql, const Request& request) const;
    wire::games::Progress reportProgress(Sql& sql, const Request& request) const;

    wire::games::SavedGame openSavedGame(Sql& sql, const Request& request) const;
    wire::games::SavedGame commitSavedGame(Sql& sql, const Request& request) const;

    // Refuses the request unless it names the one configured leaderboard.
    void requireLeaderboard(const Request& request) const;

    // Not owned; it must outlive the service.
    Database& database;
    std::string leaderboard;
    std::vector<std::string> achievementIds;
};

}  // namespace korvane::server
