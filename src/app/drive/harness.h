#pragma once

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/drive/player.h"
#include "base/files.h"
#include "base/text.h"
#include "server/server.h"

namespace korvane {

class GlContext;

/// Plays whole clients with no window, on a virtual clock, against real services of its own. korvane-drive and the
/// tests share it. Whatever goes wrong is thrown as a `DriveError`, an error in a client's log included.
class Harness {
public:
    struct Options {
        Path folder;  ///< For profiles and the server's data; a temporary one if empty.
        std::uint64_t seed = 1;
        std::optional<ServerAddress> server;      ///< In place of its own. Rooms then run in real time.
        std::vector<ServerAddress> otherServers;  ///< Of the same game, where the clients carry on.
        bool withChat = false;  ///< The chat server is a process of its own, which most tests can do without.
        bool showLogs = false;
    };

    static constexpr double longestWait = 400;

    Harness() : Harness(Options{}) {}
    explicit Harness(Options options);
    ~Harness();

    /// Starts the client with that profile, or switches to it. A new one runs its first frame before this returns,
    /// after `prepare`.
    Player& player(std::string_view id, std::string_view scene = {}, const std::function<void(Player&)>& prepare = {});
    Player& current() const;
    /// Ends the current client as closing its window does.
    void quit();

    /// One step's time for every client, once their requests in flight are answered.
    void frame();
    void wait(double seconds);
    /// `what` completes "waited in vain for ...".
    void until(const std::function<bool()>& condition, std::string_view what, double limit = longestWait);

    /// One command of docs/driver.md, and its value. A blank line or a comment does nothing.
    std::string run(std::string_view line);
    /// Several lines, and the value of the last command.
    std::string script(std::string_view lines);

    /// Its clock follows the game's.
    server::Server& server() const;
    /// Cuts every player's line to the relay too. It comes back on the same ports, with its data.
    void stopServer();
    void startServer();

    const Path& folder() const { return options.folder; }
    /// Makes the context for screenshots on first use.
    void needGraphics();

private:
    void waitForRequests() const;
    void letOutsideTimePass();

    std::optional<TemporaryFolder> temporary;
    Options options;
    Log serverLog;
    std::shared_ptr<ContentStore> content;
    std::unique_ptr<server::Server> ownServer;
    std::optional<ServerAddress> address;
    std::unique_ptr<server::SimulatedNetwork> network;
    std::unique_ptr<GlContext> graphics;
    std::list<Player> players;
    Player* chosen = nullptr;
    std::uint64_t clientsStarted = 0;
};

}  // namespace korvane
