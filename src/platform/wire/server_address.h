#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace korvane {

/// Where the four services of one korvane-server answer.
struct ServerAddress {
    std::string host;
    std::uint16_t httpPort = 0;
    std::uint16_t roomPort = 0;  ///< UDP.
    std::uint16_t chatPort = 0;
    std::uint16_t matchPort = 0;

    /// The ports that follow from a server's first one. Port 0 leaves all four for the system to choose.
    static ServerAddress at(std::string host, std::uint16_t port);
    /// Reads "HOST" or "HOST:PORT".
    static Result<ServerAddress> parse(std::string_view text, std::uint16_t defaultPort);
    /// Reads one or more of them, apart by commas: the servers of one game, in the order to try them.
    static Result<std::vector<ServerAddress>> parseList(std::string_view text, std::uint16_t defaultPort);
};

}  // namespace korvane
