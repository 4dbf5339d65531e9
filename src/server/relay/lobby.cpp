#include "server/relay/lobby.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/text.h"

namespace korvane::server {

// "PLAYERS;KEY=VALUE;..." of the listed properties in order of their keys. Keys and values hold no ';' or '='
// there: a room that has one is found only by name.

std::string Lobby::searchOf(const wire::RoomOptions& options) {
    if (!options.visible) return "";
    std::vector<std::string> listed;
    for (const wire::RoomProperty& property : options.properties) {
        if (std::ranges::count(options.listedKeys, property.key) == 0) continue;
        if ((property.key + property.value).find_first_of(";=") != std::string::npos) return "";
        listed.push_back(property.key + "=" + property.value);
    }
    std::ranges::sort(listed);
    listed.insert(listed.begin(), std::to_string(options.maxPlayers));
    return fmt::format("{}", fmt::join(listed, ";"));
}

bool Lobby::answers(const std::string& listed, const wire::JoinRandom& search) {
    const auto pieces = split(listed, ';');
    if (pieces.empty() || pieces.front() != std::to_string(search.maxPlayers)) return false;
    return std::ranges::all_of(search.properties, [&](const wire::RoomProperty& wanted) {
        return std::ranges::count(pieces, wanted.key + "=" + wanted.value) > 0;
    });
}

}  // namespace korvane::server
