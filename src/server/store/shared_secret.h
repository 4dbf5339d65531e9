#pragma once

#include <string>
#include <string_view>

#include "server/store/sql.h"

namespace korvane::server {

/// The secret of that name that every server of the database uses: the first to ask stores `candidate`, and all
/// later ones, on any server, get that.
std::string sharedSecret(Sql& sql, std::string_view name, std::string_view candidate);

}  // namespace korvane::server
