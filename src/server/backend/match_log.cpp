/*
 * Records who was matched with whom, away from the thread that reports it. `matched` queues a pair
 * of hashed credentials and wakes the writer thread, whose `flush` stores the pair in both
 * directions. `claim` then deletes the row it finds, so a match can be claimed once from each
 * side.
 */
#include "server/backend/match_log.h"

#include "server/secrets/tokens.h"

namespace korvane::server {
namespace {

void storeOpponent(Sql& sql, std::string_view device, std::string_view opponent) {
    sql.execute(
        "INSERT INTO last_opponents VALUES (:device, :opponent) "
        "ON CONFLICT (device) DO UPDATE SET opponent = excluded.opponent",
        device, opponent);
}

}  // namespace

// The writer is the last member, so it starts when the locks and the queue exist and is joined
// before they go.
MatchLog::MatchLog(Database& database, Log log)
    : database(database), log(std::move(log)), writer([this](const std::stop_token& stop) { writeUntil(stop); }) {}

void MatchLog::matched(std::string_view deviceCredential, std::string_view otherDeviceCredential) {
    const std::scoped_lock lock(mutex);
    pending.emplace_back(hashOf(deviceCredential), hashOf(otherDeviceCredential));
    reported.notify_one();
}

void MatchLog::flush() {
    // Taken before `mutex` and held to the end, so a second caller waits for the batch in
    // progress. `matched` needs only `mutex`, which is free during the write.
    const std::scoped_lock writeLock(writing);
    std::unique_lock lock(mutex);
    const auto matches = std::exchange(pending, {});
    lock.unlock();
    if (matches.empty()) return;

    database.transact([&](Sql& sql) {
        for (const auto& [first, second] : matches) {
            storeOpponent(sql, first, second);
            storeOpponent(sql, second, first);
        }
    });
}

bool MatchLog::claim(Sql& sql, std::string_view device, std::string_view opponent) {
    return sql.finds("DELETE FROM last_opponents WHERE device = :device AND opponent = :opponent RETURNING 1", device,
                     opponent);
}

void MatchLog::writeUntil(const std::stop_token& stop) {
    while (true) {
        std::unique_lock lock(mutex);
        // On a stop this is false only if nothing is pending, so matches already reported still
        // get their write.
        if (!reported.wait(lock, stop, [this] { return !pending.empty(); })) return;
        lock.unlock();
        try {
            flush();
        } catch (const std::exception& failure) {
            log.error("matches were not recorded: {}", failure.what());
        }
    }
}

}  // namespace korvane::server
