#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/files.h"
#include "base/log.h"
#include "base/result.h"
#include "platform/wire/server_address.h"
#include "server/backend/account.h"
#include "server/clock.h"

namespace korvane::server {

struct ServerOptions;
/// Where this server says it is.
std::string publicHostOf(const ServerOptions& options);

struct ServerOptions {
    std::string listenAddress = "127.0.0.1";
    std::uint16_t port = 0;  ///< The first of the server's ports; 0 lets the system choose them all.
    std::optional<ServerAddress> formerAddress;  ///< In place of both: to come back where an earlier server was.
    Path dataFolder;
    std::string databaseUrl;  ///< postgresql://...; with none the database is a file in `dataFolder`.
    /// The name by which players and the other servers of the database reach this one; by default `listenAddress`,
    /// or the machine's name if that is every address.
    std::string publicHost;
    Path content = contentFolder();
    std::uint64_t seed = 1;         ///< Decides chests and shop offers, never a secret.
    bool clockStandsStill = false;  ///< Then only `clock().advance` moves it.
    bool withChat = false;          ///< Chat is a process of its own, which most tests can do without.
};

/// All that the game talks to. It serves on threads of its own from `start` until it is destroyed.
class Server {
public:
    /// The reason of a failure is one line for whoever runs the server.
    static Result<std::unique_ptr<Server>> start(const ServerOptions& options, const Log& log);
    ~Server();

    /// With the ports that it really listens on.
    const ServerAddress& address() const;
    Clock& clock();
    /// Drops every chat connection, as a crash of the chat server does. A new one follows by itself.
    void restartChat();

    // Straight to the database, for tests and tools. A running game sees a change at its next login.

    Result<> changeAccount(std::string_view name, const std::function<void(Account&)>& change);
    std::optional<Account> account(std::string_view name);
    /// As if the relay had brought the devices with these credentials together.
    void recordMatch(std::string_view deviceCredential, std::string_view otherDeviceCredential);
    /// The next visit to the adventure gets the quest with this code.
    Result<> setNextQuest(std::string_view code);

private:
    struct Services;

    explicit Server(std::unique_ptr<Services> services);

    std::unique_ptr<Services> services;
};

}  // namespace korvane::server
