/*
 * Reads server addresses and derives a server's ports from its first one. `parseList` hands each
 * trimmed piece to `parse`, which builds its result with `at`; one bad piece fails the whole list.
 */
#include "platform/wire/server_address.h"

#include <fmt/format.h>

#include "base/text.h"

namespace korvane {

ServerAddress ServerAddress::at(std::string host, std::uint16_t port) {
    // Port 8000 gives 8000, 8000, 8001 and 8002. Zero is kept apart, or the offsets would make it
    // ports 1 and 2.
    const auto plus = [port](int offset) { return static_cast<std::uint16_t>(port == 0 ? 0 : port + offset); };
    return {std::move(host), port, port, plus(1), plus(2)};
}

Result<ServerAddress> ServerAddress::parse(std::string_view text, std::uint16_t defaultPort) {
    constexpr int highestFirstPort = 65532;
    const auto pieces = split(text, ':');
    // An unreadable port becomes 0, which the range check below refuses, as it does a default of
    // 0.
    const int port = pieces.size() == 1 ? defaultPort : parseInt(pieces[1]).value_or(0);
    if (pieces.size() > 2 || pieces[0].empty() || port < 1 || port > highestFirstPort) {
        return Failure{fmt::format("'{}' is not HOST or HOST:PORT", text)};
    }
    return at(pieces[0], static_cast<std::uint16_t>(port));
}

Result<std::vector<ServerAddress>> ServerAddress::parseList(std::string_view text, std::uint16_t defaultPort) {
    std::vector<ServerAddress> servers;
    for (const std::string& piece : split(text, ',')) {
        auto server = parse(trim(piece), defaultPort);
        if (!server) return Failure{server.error()};
        servers.push_back(std::move(*server));
    }
    return servers;
}

}  // namespace korvane
