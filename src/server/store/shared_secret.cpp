/*
 * Inserts the candidate unless the name is taken, then reads the row back, so a later caller gets
 * the stored value.
 */
#include "server/store/shared_secret.h"

namespace korvane::server {

std::string sharedSecret(Sql& sql, std::string_view name, std::string_view candidate) {
    sql.execute("INSERT INTO server_secrets (name, value) VALUES (:name, :value) ON CONFLICT (name) DO NOTHING", name,
                candidate);
    return sql.value("SELECT value FROM server_secrets WHERE name = :name", name).value_or(std::string(candidate));
}

}  // namespace korvane::server
