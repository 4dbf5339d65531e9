/*
 * Keeps the rooms of all relays as rows of one table, so that a search at one relay can find a
 * room at another. `settle` sets the address that this relay's rows carry, and so comes before
 * `list`. `renew` then keeps those rows alive, and a row leaves by `unlist`, `take`, `pair` or
 * expiry. Except in `settle`, a database failure is turned into a fallback answer.
 */
#include "server/services/shared_lobby.h"

#include <chrono>
#include <exception>

namespace korvane::server {
namespace {

/// A relay renews its rooms more often than this, and a room not renewed for so long is taken for gone.
constexpr std::chrono::milliseconds lease{30'000};
/// A search looks at so many of the longest-waiting rooms, of which a few are locked by other searches.
constexpr int searchedRooms = 64;

// Wall-clock time, since these stamps are compared with those that other relays wrote. The relays'
// clocks must therefore roughly agree.
std::int64_t millisecondsNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The earliest `seen_at` that still counts as alive: at 100,000 ms that is 70,000.
std::int64_t livingSince() {
    return millisecondsNow() - lease.count();
}

/// A failure of the database is logged, and the relay goes on as if the lobby held nothing.
template <class Value, class Work>
Value guarded(const Log& log, Value fallback, Work work) {
    try {
        return work();
    } catch (const std::exception& failure) {
        log.warning("The lobby of all relays is out of reach: {}", failure.what());
        return fallback;
    }
}

}  // namespace

void SharedLobby::settle(std::string address) {
    {
        // Released before the transaction, since `here` locks the same mutex, which is not
        // recursive.
        const std::scoped_lock lock(mutex);
        relay = std::move(address);
    }
    database.transact([&](Sql& sql) { sql.execute("DELETE FROM lobby_rooms WHERE relay = :relay", here()); });
}

void SharedLobby::renew() {
    guarded(log, true, [&] {
        database.transact([&](Sql& sql) {
            sql.execute("UPDATE lobby_rooms SET seen_at = :now WHERE relay = :relay", millisecondsNow(), here());
            // Lookups pass over a room after 30 seconds without renewal, but its row goes only
            // after 60, two leases. This relay's rows were stamped just above, so a late renewal
            // does not delete them here.
            sql.execute("DELETE FROM lobby_rooms WHERE seen_at < :since", livingSince() - lease.count());
        });
        return true;
    });
}

std::string SharedLobby::here() const {
    const std::scoped_lock lock(mutex);
    return relay;
}

bool SharedLobby::list(const std::string& version, const std::string& room, const std::string& search) {
    const bool done = guarded(log, false, [&] {
        return database.transact([&](Sql& sql) {
            // An expired row of that name would block the insert. A live one still does, even this
            // relay's own, and the answer is then false.
            sql.execute("DELETE FROM lobby_rooms WHERE game_version = :version AND name = :name AND seen_at < :since",
                        version, room, livingSince());
            const std::int64_t now = millisecondsNow();
            // An empty `search` stores `waiting` as 0, which keeps the room out of `take` and
            // `pair`.
            return sql.finds(
                "INSERT INTO lobby_rooms (game_version, name, relay, search, waiting, opened_at, seen_at) "
                "VALUES (:version, :name, :relay, :search, :waiting, :now, :now) "
                "ON CONFLICT (game_version, name) DO NOTHING RETURNING name",
                version, room, here(), search, search.empty() ? 0 : 1, now, now);
        });
    });
    // Told only after the commit, so that a relay that looks at once finds the row, and outside
    // the work, which may run more than once.
    if (done && !search.empty() && listed) listed();
    return done;
}

void SharedLobby::unlist(const std::string& version, const std::string& room) {
    guarded(log, true, [&] {
        database.transact([&](Sql& sql) {
            // The relay is matched too, so a room of the same name that another relay has listed
            // since stays.
            sql.execute("DELETE FROM lobby_rooms WHERE game_version = :version AND name = :name AND relay = :relay",
                        version, room, here());
        });
        return true;
    });
}

std::optional<Lobby::Place> SharedLobby::take(const std::string& version, const wire::JoinRandom& search) {
    return guarded(log, std::optional<Place>(), [&] {
        return database.transact([&](Sql& sql) -> std::optional<Place> {
            // The rows read stay locked until the transaction ends, so a search running meanwhile
            // passes over them, even those that do not answer this one.
            const auto waiting = sql.rows<std::string, std::string, std::string>(
                "SELECT name, relay, search FROM lobby_rooms "
                "WHERE game_version = :version AND waiting = 1 AND seen_at >= :since "
                "ORDER BY opened_at, name LIMIT :count FOR UPDATE SKIP LOCKED",
                version, livingSince(), searchedRooms);
            for (const auto& [name, relay, listed] : waiting) {
                if (!answers(listed, search)) continue;
                sql.execute("DELETE FROM lobby_rooms WHERE game_version = :version AND name = :name", version, name);
                return Place{relay, name};
            }
            return std::nullopt;
        });
    });
}

std::optional<std::string> SharedLobby::relayOf(const std::string& version, const std::string& room) {
    return guarded(log, std::optional<std::string>(), [&] {
        return database.transact([&](Sql& sql) {
            return sql.value(
                "SELECT relay FROM lobby_rooms WHERE game_version = :version AND name = :name "
                "AND seen_at >= :since",
                version, room, livingSince());
        });
    });
}

// Joins two rooms that wait with the same search text. Only the younger finds the older: if both
// opened at 5,000 ms, room b finds a, while a does not find b. `older` has a meaning only when the
// answer is `paired`.
Lobby::Waiting SharedLobby::pair(const std::string& version, const std::string& room, Place& older) {
    return guarded(log, Waiting::still, [&] {
        return database.transact([&](Sql& sql) {
            // Read, not locked: a search that takes the room meanwhile must not skip it for this.
            const auto own = sql.rows<std::string, std::int64_t>(
                "SELECT search, opened_at FROM lobby_rooms WHERE game_version = :version AND name = :name "
                "AND relay = :relay AND waiting = 1",
                version, room, here());
            if (own.empty()) return Waiting::taken;
            const auto& [search, openedAt] = own.front();
            const auto found = sql.rows<std::string, std::string>(
                "SELECT name, relay FROM lobby_rooms WHERE game_version = :version AND waiting = 1 AND search = "
                ":search "
                "AND seen_at >= :since AND (opened_at < :opened OR (opened_at = :opened AND name < :name)) "
                "ORDER BY opened_at, name LIMIT 1 FOR UPDATE SKIP LOCKED",
                version, search, livingSince(), openedAt, openedAt, room);
            if (found.empty()) return Waiting::still;
            // Only now the room itself, which a search may be taking this moment.
            const bool ours = sql.finds(
                "SELECT name FROM lobby_rooms WHERE game_version = :version AND name = :name "
                "FOR UPDATE SKIP LOCKED",
                version, room);
            // Not yet `taken`, since the search that holds the lock may still roll back. A later
            // call can tell by whether the row is there.
            if (!ours) return Waiting::still;
            older = {std::get<1>(found.front()), std::get<0>(found.front())};
            sql.execute("DELETE FROM lobby_rooms WHERE game_version = :version AND (name = :name OR name = :other)",
                        version, room, older.room);
            return Waiting::paired;
        });
    });
}

}  // namespace korvane::server
