#pragma once

#include <optional>
#include <string_view>

#include "server/backend/account.h"
#include "server/store/sql.h"

namespace korvane::server {

/// The case of the name does not matter.
std::optional<Account> loadAccount(Sql& sql, std::string_view name);
/// One row, so that a whole card table costs one write.
void storeAccount(Sql& sql, const Account& account);

/// An account is served only to the devices that signed it up or adopted it.
void admitDevice(Sql& sql, const Account& account, std::string_view device);
bool admitsDevice(Sql& sql, const Account& account, std::string_view device);

}  // namespace korvane::server
