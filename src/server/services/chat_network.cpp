/*
 * Claims a numbered place for this server in a database table and keeps it alive. The constructor
 * reads the living servers and takes a place in one transaction, turns the rest into peers, then
 * starts a thread that refreshes the row's time. `announce` adds the port later, when the chat
 * server listens. The destructor ends the thread before it deletes the row.
 */
#include "server/services/chat_network.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>

#include <fmt/format.h>

#include "server/limits.h"

namespace korvane::server {
namespace {

using namespace std::chrono_literals;

/// A place is renewed so often, and free once it has not been for several times as long.
constexpr auto renewalPeriod = 5s;
// Six renewal periods, so a few failed renewals in a row do not cost a server its place.
constexpr auto lease = 30s;

// Wall time, because the values are compared between machines, whose steady clocks have no common
// start. The servers' system clocks must therefore agree to well within the lease.
std::int64_t millisecondsNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string placeName(int place) {
    return fmt::format("chat{}.korvane", place);
}

}  // namespace

ChatNetwork::ChatNetwork(Database& database, std::string chosenHost, Log chosenLog)
    : database(database), host(std::move(chosenHost)), log(std::move(chosenLog)) {
    struct Held {
        std::string host;
        std::uint16_t port;
        std::int64_t joinedAt;
    };
    const auto held = database.transact([&](Sql& sql) {
        const std::int64_t now = millisecondsNow();
        const std::int64_t livingSince = now - std::chrono::milliseconds(lease).count();
        std::map<std::string, Held> living;
        for (auto& [name, address, port, joinedAt] : sql.rows<std::string, std::string, int, std::int64_t>(
                 "SELECT name, host, port, joined_at FROM chat_servers WHERE seen_at > :since", livingSince)) {
            living[name] = {address, static_cast<std::uint16_t>(port), joinedAt};
        }
        std::string free;
        // Takes the lowest free number: while chat1 and chat3 are living, the next server becomes
        // chat2.
        for (int place = 1; place <= limits::mostChatServers && free.empty(); ++place) {
            if (!living.contains(placeName(place))) free = placeName(place);
        }
        if (free.empty()) throw std::runtime_error("the chat network holds as many servers as it may");
        // A server that ended without giving up its place leaves its row behind, which would
        // otherwise collide with the new one.
        sql.execute("DELETE FROM chat_servers WHERE name = :name", free);
        sql.execute(
            "INSERT INTO chat_servers (name, host, port, joined_at, seen_at) VALUES (:name, :host, 0, :now, "
            ":now)",
            free, host, now, now);
        return std::pair{free, living};
    });
    ownName = held.first;
    // Covers empty places too, so that a server which joins later is already known here by name.
    for (int place = 1; place <= limits::mostChatServers; ++place) {
        const std::string name = placeName(place);
        if (name == ownName) continue;
        const auto found = held.second.find(name);
        // One that has not said its port yet links to this one when it does.
        if (found != held.second.end() && found->second.port != 0) {
            others.push_back({name, found->second.host, found->second.port});
        } else {
            others.push_back({name, "", 0});
        }
    }
    // Started last, since the thread reads `ownName`.
    renewal = std::jthread([this](const std::stop_token& stop) { renew(stop); });
}

ChatNetwork::~ChatNetwork() {
    // Assigning an empty `jthread` asks the old one to stop and joins it, so no renewal runs
    // beside the deletion.
    renewal = {};
    // An exception must not leave a destructor. A row that stays behind lapses with its lease.
    try {
        database.transact([&](Sql& sql) { sql.execute("DELETE FROM chat_servers WHERE name = :name", ownName); });
    } catch (const std::exception& failure) {
        log.warning("The chat network keeps this server's place a while: {}", failure.what());
    }
}

void ChatNetwork::announce(std::uint16_t port) {
    database.transact([&](Sql& sql) {
        sql.execute("UPDATE chat_servers SET port = :port WHERE name = :name", static_cast<int>(port), ownName);
    });
}

void ChatNetwork::renew(const std::stop_token& stop) {
    // Guards no data; the condition variable merely needs a lock to wait with.
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    // `wait_for` returns the predicate's value: false after five quiet seconds, which leads to a
    // renewal, and true as soon as a stop is requested, which ends the loop at once.
    while (!wake.wait_for(lock, stop, renewalPeriod, [&] { return stop.stop_requested(); })) {
        try {
            database.transact([&](Sql& sql) {
                sql.execute("UPDATE chat_servers SET seen_at = :now WHERE name = :name", millisecondsNow(), ownName);
            });
        } catch (const std::exception& failure) {
            log.warning("The chat network's place of this server is not renewed: {}", failure.what());
        }
    }
}

}  // namespace korvane::server
