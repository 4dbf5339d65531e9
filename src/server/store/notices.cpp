/*
 * Carries a note from publish() to the listener of its topic. With no shared URL, publish() calls
 * deliver() itself; otherwise PostgreSQL takes the note, and the hear() thread passes what comes
 * back to deliver(), a server's own notes included. The listener map is used from several threads
 * under the mutex, while the channel name is set before the thread starts.
 */
#include "server/store/notices.h"

#include <chrono>

#include <fmt/format.h>
#include <libpq-fe.h>
#include <poll.h>

namespace korvane::server {
namespace {

using namespace std::chrono_literals;

/// Every note starts with its topic and a blank.
constexpr std::string_view channelPrefix = "korvane ";
constexpr int pollMilliseconds = 250;
constexpr auto reconnectPause = 1s;

}  // namespace

Notices::Notices(Database& database, Log log) : database(database), log(std::move(log)) {
    if (database.sharedUrl().empty()) return;
    // The channels of PostgreSQL span the database, and the game's tables are those of one schema.
    channel = std::string(channelPrefix) +
              database.transact([](Sql& sql) { return sql.value("SELECT current_schema()").value_or(""); });
    thread = std::jthread([this](const std::stop_token& stop) { hear(stop); });
}

Notices::~Notices() {
    silence();
}

void Notices::silence() {
    // Assigning an empty jthread requests a stop and joins the old thread. This comes before the
    // lock, because hear() may be in deliver() waiting for the same mutex, and joining while
    // holding it would deadlock.
    thread = {};
    const std::scoped_lock lock(mutex);
    listeners.clear();
}

void Notices::listen(std::string topic, Listener listener) {
    const std::scoped_lock lock(mutex);
    // A topic has one listener, so a later call replaces the earlier one. The topic must hold no
    // blank, as deliver() cuts at the first.
    listeners[std::move(topic)] = std::move(listener);
}

void Notices::publish(std::string_view topic, std::string_view payload) {
    std::string note = std::string(topic) + " " + std::string(payload);
    if (database.sharedUrl().empty()) return deliver(note);
    try {
        database.transact([&](Sql& sql) {
            // pg_notify returns void, so counting its row gives value() a number to read. The note
            // goes out when the transaction commits.
            sql.value("SELECT COUNT(*) FROM (SELECT pg_notify(:channel, :note)) AS sent", channel, note);
        });
    } catch (const std::exception& failure) {
        log.warning("A note to the other servers is lost: {}", failure.what());
    }
}

void Notices::deliver(std::string_view note) {
    const std::string_view topic = note.substr(0, note.find(' '));
    // "lobby 42" gives the topic "lobby" and the payload "42". Without a blank the payload is
    // empty, and min() keeps substr() from throwing.
    const std::string_view payload = note.substr(std::min(note.size(), topic.size() + 1));
    Listener listener;
    {
        const std::scoped_lock lock(mutex);
        const auto found = listeners.find(topic);
        if (found == listeners.end()) return;
        // Copied so that the call runs outside the lock: a listener may itself call listen() or
        // publish(), and the mutex is not recursive.
        listener = found->second;
    }
    try {
        listener(payload);
    } catch (const std::exception& failure) {
        log.warning("A note on {} was not heard: {}", topic, failure.what());
    }
}

void Notices::hear(const std::stop_token& stop) {
    PGconn* connection = nullptr;
    bool complained = false;
    while (!stop.stop_requested()) {
        if (!connection) {
            connection = PQconnectdb(database.sharedUrl().c_str());
            PGresult* listening = nullptr;
            if (PQstatus(connection) == CONNECTION_OK) {
                // The channel name contains a blank, so LISTEN takes it only as a quoted
                // identifier.
                char* quoted = PQescapeIdentifier(connection, channel.c_str(), channel.size());
                if (quoted) listening = PQexec(connection, fmt::format("LISTEN {}", quoted).c_str());
                PQfreemem(quoted);
            }
            const bool heard = listening && PQresultStatus(listening) == PGRES_COMMAND_OK;
            PQclear(listening);
            if (!heard) {
                if (!std::exchange(complained, true)) log.warning("The notes of the other servers do not come through");
                PQfinish(std::exchange(connection, nullptr));
                std::this_thread::sleep_for(reconnectPause);
                continue;
            }
            complained = false;
        }
        // The timeout bounds how long a quiet connection delays noticing a stop request.
        pollfd socket{PQsocket(connection), POLLIN, 0};
        ::poll(&socket, 1, pollMilliseconds);
        if (!PQconsumeInput(connection)) {
            PQfinish(std::exchange(connection, nullptr));
            continue;
        }
        while (PGnotify* note = PQnotifies(connection)) {
            deliver(note->extra);
            PQfreemem(note);
        }
    }
    PQfinish(connection);
}

}  // namespace korvane::server
