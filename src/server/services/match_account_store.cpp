/*
 * Provides the match server's accounts from the database, after taking over those in a text file
 * if there is one. The returned store is a pair of functions, one to look up a password hash and
 * one to add an account.
 */
#include "server/services/match_account_store.h"

#include "base/text.h"

namespace korvane::server {

MatchAccounts::Store matchAccountsIn(Database& database, const Path& formerFile) {
    if (const auto kept = readFile(formerFile)) {
        database.transact([&](Sql& sql) {
            for (const auto& line : split(*kept, '\n')) {
                const auto words = split(line, ' ');
                // Skips blank lines and whatever else is not exactly a name and a hash.
                if (words.size() != 2) continue;
                // The file is read again at each start, so a name already in the database keeps
                // its hash.
                sql.execute(
                    "INSERT INTO match_accounts (name, password_hash) VALUES (:name, :hash) "
                    "ON CONFLICT (name) DO NOTHING",
                    words[0], words[1]);
            }
        });
    }
    // Both functions hold a reference to `database`, which must outlive the store.
    return {.hashOf =
                [&database](const std::string& name) {
                    return database.transact([&](Sql& sql) {
                        return sql.value("SELECT password_hash FROM match_accounts WHERE name = :name", name);
                    });
                },
            .add =
                [&database](const std::string& name, const std::string& hash) {
                    return database.transact([&](Sql& sql) {
                        // True only if the row was inserted; a taken name gives false and keeps
                        // its hash, with no gap between check and insert.
                        return sql.finds(
                            "INSERT INTO match_accounts (name, password_hash) VALUES (:name, :hash) "
                            "ON CONFLICT (name) DO NOTHING RETURNING name",
                            name, hash);
                    });
                }};
}

}  // namespace korvane::server
