#pragma once

#include "server/store/sql.h"

namespace korvane::server {

/// Applies the numbered migrations that the database has not had yet.
void migrate(Sql& sql);

}  // namespace korvane::server
