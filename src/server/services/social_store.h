#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/sql.h"

namespace korvane::server {

std::optional<std::string> socialIdOfDevice(Sql& sql, std::string_view device);
/// The device's id, made if it has none.
std::string linkDevice(Sql& sql, std::string_view device);

/// A player has one social id: the one attached last.
void attachPlayer(Sql& sql, std::string_view socialId, std::string_view player);
/// A player's id, or "".
std::string playerOfSocialId(Sql& sql, std::string_view socialId);
/// The social ids of the players who do not play on `device`, most trophies first.
std::vector<std::string> friendsOfDevice(Sql& sql, std::string_view device, int most);

}  // namespace korvane::server
