/*
 * Answers the calls of the games service: signing in, scores, achievements and saved games.
 * `addRoutes` wraps each handler so that it runs in one transaction and its result becomes the
 * reply. Handlers recognise a person by the device of the request, which the identity store maps
 * to an identity; those that need one go through `callerOf`, which refuses a device that is not
 * signed in. Nothing about a player is kept in memory, so the rules on ties, repeats and older
 * saves rest on the SQL and the checks here.
 */
#include "server/services/games_service.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "server/secrets/tokens.h"
#include "server/services/identity_store.h"

namespace korvane::server {
namespace {

using namespace wire::games;

// Four groups of four make 16 characters, 80 bits at five bits apiece.
constexpr int secretGroups = 4;
constexpr int secretGroupLength = 4;
constexpr int longestGameName = 64;
constexpr int longestDescription = 256;
constexpr int complete = 100;

/// In groups, for a person to copy by hand.
std::string newSecret() {
    std::vector<std::string> groups(secretGroups);
    for (std::string& group : groups) group = randomText(secretGroupLength);
    return fmt::format("{}", fmt::join(groups, "-"));
}

// New and typed secrets must both pass through here, or their hashes would differ. "ABCD-EFGH" and
// "abcd efgh" both become "abcdefgh" before hashing.
std::string hashOfTyped(std::string_view secret) {
    return hashOf(replaceAll(replaceAll(lowerCase(secret), "-", ""), " ", ""));
}

// `secret` is filled only for a newly created identity, the one time when its plain text is known.
SignIn signedInAs(const Identity& identity, std::string secret = "") {
    return {.signedIn = true, .profile = {identity.id, identity.name}, .secret = std::move(secret)};
}

/// The id of the identity that the request's device is signed in to.
std::string callerOf(Sql& sql, const Request& request) {
    const auto identity = identityOfDevice(sql, request.device());
    // Thrown rather than returned, so a handler can use `callerOf` directly as an argument of its
    // statement, which then never runs.
    if (!identity) throw Refusal(Status::Unauthorized, "the device is not signed in");
    return identity->id;
}

}  // namespace

GamesService::GamesService(Database& database, const Data& settings)
    : database(database), leaderboard(settings["leaderboard"].text()) {
    // Only the ids are kept, in the order of the settings; `achievements` replies in that order.
    for (const auto& [purpose, id] : settings["achievements"].entries()) achievementIds.push_back(id.text());
}

void GamesService::addRoutes(Router& router) const {
    const auto add = [&](const char* path, auto handler) {
        // The stored function holds `this`, so the service must outlive the router. The reply is
        // formatted after the transaction has returned.
        router.post(path, content_type::json, [this, handler](const Request& request) {
            return wire::formatReply(database.transact([&](Sql& sql) { return (this->*handler)(sql, request); }));
        });
    };
    add(signInPath, &GamesService::signIn);
    add(signInAsPath, &GamesService::signInAs);
    add(signOutPath, &GamesService::signOut);
    add(reportScorePath, &GamesService::reportScore);
    add(topScoresPath, &GamesService::topScores);
    add(profilesPath, &GamesService::profiles);
    add(achievementsPath, &GamesService::achievements);
    add(reportProgressPath, &GamesService::reportProgress);
    add(openSavedGamePath, &GamesService::openSavedGame);
    add(commitSavedGamePath, &GamesService::commitSavedGame);
}

SignIn GamesService::signIn(Sql& sql, const Request& request) const {
    if (const auto identity = identityOfDevice(sql, request.device())) return signedInAs(*identity);
    // A device that signed out on purpose gets an empty answer here and not a second identity; it
    // comes back through `signInAs`.
    if (hasEverSignedIn(sql, request.device())) return {};

    // The plain secret goes into this one reply, and the database receives only its hash, so it
    // cannot be shown again later.
    const std::string secret = newSecret();
    const Identity identity = createIdentity(sql, hashOfTyped(secret));
    signDeviceIn(sql, request.device(), identity);
    return signedInAs(identity, secret);
}

SignIn GamesService::signInAs(Sql& sql, const Request& request) const {
    const std::string secretHash = hashOfTyped(request.text(field::secret));
    const auto identity = identityNamed(sql, trim(request.text(field::name)));
    // An unknown name and a wrong secret get the same answer, so the reply does not reveal which
    // names exist. An earlier sign-in of the device stays as it was.
    if (!identity || identity->secretHash != secretHash) return {};
    signDeviceIn(sql, request.device(), *identity);
    return signedInAs(*identity);
}

wire::Done GamesService::signOut(Sql& sql, const Request& request) const {
    signDeviceOut(sql, request.device());
    return {};
}

wire::Done GamesService::reportScore(Sql& sql, const Request& request) const {
    requireLeaderboard(request);
    // One row per identity, in which the latest report counts and not the highest: 900 followed by
    // 700 leaves 700.
    sql.execute(
        "INSERT INTO scores VALUES (:leaderboard, :identity, :score) "
        "ON CONFLICT (leaderboard, identity_id) DO UPDATE SET score = excluded.score",
        leaderboard, callerOf(sql, request), request.bigWhole(field::value));
    return {};
}

std::vector<Score> GamesService::topScores(Sql& sql, const Request& request) const {
    requireLeaderboard(request);
    // Called only for its refusal; the id is not needed.
    callerOf(sql, request);
    // The id as second sort key keeps tied players in the same order from call to call.
    const auto rows = sql.rows<std::string, std::int64_t>(
        "SELECT identity_id, score FROM scores WHERE leaderboard = :leaderboard "
        "ORDER BY score DESC, identity_id LIMIT :most",
        leaderboard, request.whole(field::rows, {1, mostRows}));

    std::vector<Score> scores;
    for (const auto& [id, value] : rows) {
        // Tied scores share a rank, and the next one counts all rows before it: 90, 80, 80, 70 get
        // the ranks 1, 2, 2, 4.
        const bool isTied = !scores.empty() && scores.back().value == value;
        scores.push_back({id, value, isTied ? scores.back().rank : static_cast<int>(scores.size()) + 1});
    }
    return scores;
}

std::vector<Profile> GamesService::profiles(Sql& sql, const Request& request) const {
    callerOf(sql, request);
    std::vector<Profile> found;
    for (const std::string& id : request.numbered(field::user, mostRows)) {
        // An unknown id yields a profile with an empty name, so the reply has one entry for every
        // id asked, in the same order.
        found.push_back({id, identityNamed(sql, id).value_or(Identity{}).name});
    }
    return found;
}

std::vector<Achievement> GamesService::achievements(Sql& sql, const Request& request) const {
    const auto completed =
        sql.column("SELECT achievement FROM achievements WHERE identity_id = :identity", callerOf(sql, request));
    std::vector<Achievement> all;
    // Lists every achievement of the settings, done or not. A completed one that the settings no
    // longer name is left out.
    for (const std::string& id : achievementIds) all.push_back({id, std::ranges::count(completed, id) > 0});
    return all;
}

Progress GamesService::reportProgress(Sql& sql, const Request& request) const {
    const std::string identity = callerOf(sql, request);
    const std::string& achievement = request.text(field::achievement);
    if (std::ranges::count(achievementIds, achievement) == 0) refuseField(field::achievement, "is unknown");
    // Partial progress is accepted but not stored: 99 changes nothing, 100 goes on to the insert.
    if (request.whole(field::percent, {0, complete}) < complete) return {};

    // `RETURNING` gives a row only if one was inserted, so the first report of 100 answers true
    // and a repeated one false.
    return {.newlyCompleted = sql.finds(
                "INSERT INTO achievements VALUES (:identity, :achievement) ON CONFLICT DO NOTHING RETURNING 1",
                identity, achievement)};
}

SavedGame GamesService::openSavedGame(Sql& sql, const Request& request) const {
    using Text = std::string;
    const std::string& name = request.text(field::name, longestGameName);
    const auto rows = sql.rows<Text, Text, Text, std::int64_t>(
        "SELECT name, data, description, played_seconds FROM saved_games WHERE identity_id = :identity AND name = "
        ":name",
        callerOf(sql, request), name);
    // A game that was never saved is no error but an empty one with the name asked for. The tuple
    // fills `SavedGame` by position, so the selected columns must keep the order of its members.
    return rows.empty() ? SavedGame{.name = name} : std::make_from_tuple<SavedGame>(rows.front());
}

SavedGame GamesService::commitSavedGame(Sql& sql, const Request& request) const {
    // A save with less playing time does not replace the stored one: with 500 seconds stored, 400
    // is ignored, while 500 or more overwrites it.
    sql.execute(
        "INSERT INTO saved_games VALUES (:identity, :name, :data, :description, :played) "
        "ON CONFLICT (identity_id, name) DO UPDATE "
        "SET data = excluded.data, description = excluded.description, played_seconds = excluded.played_seconds "
        "WHERE excluded.played_seconds >= saved_games.played_seconds",
        callerOf(sql, request), request.text(field::name, longestGameName), request.text(field::data),
        request.text(field::description, longestDescription),
        request.whole(field::playedSeconds, {0, std::numeric_limits<int>::max()}));
    // Reads back what the table now holds, so that a caller whose save was ignored receives the
    // one that was kept.
    return openSavedGame(sql, request);
}

void GamesService::requireLeaderboard(const Request& request) const {
    if (request.text(field::leaderboard) != leaderboard) refuseField(field::leaderboard, "is unknown");
}

}  // namespace korvane::server
