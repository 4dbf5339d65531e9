#pragma once

#include <functional>
#include <mutex>

#include "base/log.h"
#include "server/relay/lobby.h"
#include "server/store/database.h"

namespace korvane::server {

/// The lobby of all relays on one PostgreSQL. A search takes its room with `FOR UPDATE SKIP LOCKED`, so two searches
/// at two relays never take one room, and neither waits for the other.
class SharedLobby final : public Lobby {
public:
    /// `listed` hears of each room that a search may take, so that the other relays look at once.
    SharedLobby(Database& database, Log log, std::function<void()> listed)
        : database(database), log(std::move(log)), listed(std::move(listed)) {}

    /// Where this relay is, once it listens. Forgets the rooms that an earlier relay at that address left.
    void settle(std::string relay);
    /// Those of a relay that renews them no more are taken for gone.
    void renew() override;
    std::string here() const override;
    bool list(const std::string& version, const std::string& room, const std::string& search) override;
    void unlist(const std::string& version, const std::string& room) override;
    std::optional<Place> take(const std::string& version, const wire::JoinRandom& search) override;
    std::optional<std::string> relayOf(const std::string& version, const std::string& room) override;
    Waiting pair(const std::string& version, const std::string& room, Place& older) override;

private:
    Database& database;
    Log log;
    std::function<void()> listed;
    mutable std::mutex mutex;
    std::string relay;
};

}  // namespace korvane::server
