#pragma once

#include <vector>

#include "base/files.h"
#include "platform/wire/server_address.h"

namespace korvane {

class Application;

struct PlatformOptions {
    Path profileFolder;
    ServerAddress server;
    bool hasBrowser = false;  ///< Without one, addresses that the game opens are only noted.
    /// The other servers of the same game, where the client carries on, in turn, when its own stops answering.
    std::vector<ServerAddress> otherServers;
};

/// Gives `app` its `Preferences`, `LocalBalances`, `Device` and `Http`, and points `Rooms` at the server.
/// The other services are made on first use.
void installPlatform(Application& app, const PlatformOptions& options);

}  // namespace korvane
