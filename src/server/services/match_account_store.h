#pragma once

#include "base/files.h"
#include "server/match/match_accounts.h"
#include "server/store/database.h"

namespace korvane::server {

/// The match server's accounts in the database, which every server of it shares. The accounts of a file that an
/// earlier server kept in its data folder come along.
MatchAccounts::Store matchAccountsIn(Database& database, const Path& formerFile);

}  // namespace korvane::server
