#include "server/store/migrations.h"

#include <stdexcept>

#include "base/text.h"

namespace korvane::server {
namespace {

// The `id` of a player, clan or identity is its name in lower case. A `device` is the hash of a device credential.
// Moments are milliseconds since 1970.

constexpr std::string_view accounts = R"(
    CREATE TABLE players (
        id TEXT PRIMARY KEY, name TEXT NOT NULL, country TEXT NOT NULL,
        active_device TEXT NOT NULL, token_hash TEXT NOT NULL,
        level INTEGER NOT NULL, experience INTEGER NOT NULL, coins INTEGER NOT NULL, gems INTEGER NOT NULL,
        trophies INTEGER NOT NULL, highest_trophies INTEGER NOT NULL, wins INTEGER NOT NULL, crowns INTEGER NOT NULL,
        cards TEXT NOT NULL, donations INTEGER NOT NULL, requested_card TEXT NOT NULL,
        chests TEXT NOT NULL, unlocking_slot TEXT NOT NULL, unlock_ends_at BIGINT NOT NULL,
        free_chest_at BIGINT NOT NULL, shop_offers TEXT NOT NULL, shop_renews_at BIGINT NOT NULL,
        deals INTEGER NOT NULL);
    CREATE TABLE player_devices (player TEXT NOT NULL, device TEXT NOT NULL, PRIMARY KEY (player, device));
    CREATE TABLE last_opponents (device TEXT PRIMARY KEY, opponent TEXT NOT NULL))";

constexpr std::string_view gamesService = R"(
    CREATE TABLE identities (
        id TEXT PRIMARY KEY, name TEXT NOT NULL, secret_hash TEXT NOT NULL, player TEXT UNIQUE);
    CREATE TABLE sign_ins (device TEXT PRIMARY KEY, identity_id TEXT);
    CREATE TABLE scores (
        leaderboard TEXT NOT NULL, identity_id TEXT NOT NULL, score BIGINT NOT NULL,
        PRIMARY KEY (leaderboard, identity_id));
    CREATE INDEX scores_by_rank ON scores (leaderboard, score DESC, identity_id);
    CREATE TABLE achievements (
        identity_id TEXT NOT NULL, achievement TEXT NOT NULL, PRIMARY KEY (identity_id, achievement));
    CREATE TABLE saved_games (
        identity_id TEXT NOT NULL, name TEXT NOT NULL,
        data TEXT NOT NULL, description TEXT NOT NULL, played_seconds BIGINT NOT NULL,
        PRIMARY KEY (identity_id, name)))";

constexpr std::string_view clansFriendsAndQuests = R"(
    CREATE TABLE clans (
        id TEXT PRIMARY KEY, name TEXT NOT NULL, founder TEXT NOT NULL, slogan TEXT NOT NULL, type TEXT NOT NULL,
        location TEXT NOT NULL, trophies INTEGER NOT NULL, badge INTEGER NOT NULL);
    CREATE TABLE clan_members (player TEXT PRIMARY KEY, clan TEXT NOT NULL);
    CREATE INDEX members_by_clan ON clan_members (clan);
    CREATE TABLE social_links (id TEXT PRIMARY KEY, device TEXT NOT NULL UNIQUE, player TEXT UNIQUE);
    CREATE TABLE quest_rotation (next_quest INTEGER NOT NULL);
    INSERT INTO quest_rotation VALUES (0))";

constexpr std::string_view stepsOfSaves = R"(
    ALTER TABLE players ADD COLUMN recent_steps TEXT NOT NULL DEFAULT ',,,,,,,';
    ALTER TABLE players ADD COLUMN unclaimed_chests INTEGER NOT NULL DEFAULT 0)";

constexpr std::string_view donationsCounted = R"(
    ALTER TABLE players ADD COLUMN request_received INTEGER NOT NULL DEFAULT 0)";

/// What several servers on one database share besides the accounts: the secrets that all of them must agree on, the
/// chat servers that link into one network, the rooms that wait for a player on any relay, and the match server's
/// accounts. A `relay` is the "HOST:PORT" where the room is.
constexpr std::string_view sharedByServers = R"(
    CREATE TABLE server_secrets (name TEXT PRIMARY KEY, value TEXT NOT NULL);
    CREATE TABLE chat_servers (
        name TEXT PRIMARY KEY, host TEXT NOT NULL, port INTEGER NOT NULL,
        joined_at BIGINT NOT NULL, seen_at BIGINT NOT NULL);
    CREATE TABLE lobby_rooms (
        game_version TEXT NOT NULL, name TEXT NOT NULL, relay TEXT NOT NULL, search TEXT NOT NULL,
        waiting INTEGER NOT NULL, opened_at BIGINT NOT NULL, PRIMARY KEY (game_version, name));
    CREATE INDEX lobby_by_search ON lobby_rooms (game_version, search, waiting, opened_at);
    CREATE TABLE match_accounts (name TEXT PRIMARY KEY, password_hash TEXT NOT NULL))";

/// A relay renews its rooms while it lives, so that those of one that has gone are found no more.
constexpr std::string_view lobbyRenewed = R"(
    ALTER TABLE lobby_rooms ADD COLUMN seen_at BIGINT NOT NULL DEFAULT 0)";

/// A migration's number is its place here, from 1. Append only: stored databases have had the earlier ones.
constexpr std::string_view migrations[] = {accounts,         gamesService,    clansFriendsAndQuests, stepsOfSaves,
                                           donationsCounted, sharedByServers, lobbyRenewed};

}  // namespace

void migrate(Sql& sql) {
    sql.execute("CREATE TABLE IF NOT EXISTS migrations (number INTEGER PRIMARY KEY)");
    const int applied = sql.value<int>("SELECT COUNT(*) FROM migrations").value_or(0);
    if (applied > std::ssize(migrations)) throw std::runtime_error("the database was made by a newer korvane-server");

    for (int number = applied + 1; number <= std::ssize(migrations); ++number) {
        for (const std::string& statement : split(migrations[number - 1], ';')) sql.execute(statement);
        sql.execute("INSERT INTO migrations VALUES (:number)", number);
    }
}

}  // namespace korvane::server
