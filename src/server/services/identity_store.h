#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/store/sql.h"

namespace korvane::server {

/// A person on the games service. It can carry one account from device to device.
struct Identity {
    std::string id;  ///< The name in lower case.
    std::string name;
    std::string secretHash;
    std::string player;  ///< The id of the linked account, or "".
};

/// The case of the name does not matter.
std::optional<Identity> identityNamed(Sql& sql, std::string_view name);
/// The one that the device is signed in to.
std::optional<Identity> identityOfDevice(Sql& sql, std::string_view device);
/// Gives it a display name that nobody has.
Identity createIdentity(Sql& sql, std::string secretHash);

bool hasEverSignedIn(Sql& sql, std::string_view device);
void signDeviceIn(Sql& sql, std::string_view device, const Identity& identity);
void signDeviceOut(Sql& sql, std::string_view device);

/// Does nothing if the identity or the account is linked already.
void linkIfFree(Sql& sql, const Identity& identity, std::string_view player);
/// Takes the account from the identity that had it.
void moveLink(Sql& sql, const Identity& identity, std::string_view player);

}  // namespace korvane::server
