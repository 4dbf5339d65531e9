/*
 * Keeps the identities of the games service, the devices signed in to them and their links to
 * accounts. The functions take the caller's `Sql`, so several of them can form one transaction.
 * Identities are found by lower-case id, and a device's row in `sign_ins` outlives its signing
 * out.
 */
#include "server/services/identity_store.h"

#include <fmt/format.h>

#include "base/text.h"
#include "server/secrets/tokens.h"

namespace korvane::server {
namespace {

constexpr std::string_view namePrefix = "Player";
constexpr int fewestNameDigits = 4;

// `condition` becomes part of the SQL text, so it must be a constant of this file; whatever comes
// from a request belongs in `value`, which is bound. The columns are in the order of the members
// of `Identity`.
std::optional<Identity> selectIdentity(Sql& sql, std::string_view condition, std::string_view value) {
    using Text = std::string;
    const auto rows = sql.rows<Text, Text, Text, Text>(
        fmt::format("SELECT id, name, secret_hash, player FROM identities WHERE {}", condition), value);
    if (rows.empty()) return std::nullopt;
    return std::make_from_tuple<Identity>(rows.front());
}

}  // namespace

std::optional<Identity> identityNamed(Sql& sql, std::string_view name) {
    return selectIdentity(sql, "id = :id", lowerCase(name));
}

std::optional<Identity> identityOfDevice(Sql& sql, std::string_view device) {
    // After a sign-out the inner query gives NULL, which equals no id, so the device has no
    // identity.
    return selectIdentity(sql, "id = (SELECT identity_id FROM sign_ins WHERE device = :device)", device);
}

Identity createIdentity(Sql& sql, std::string secretHash) {
    // Each collision adds a digit: if Player1234 is taken, Player12347 may be next. Names thus
    // grow only as they fill up, and the loop always finds one.
    std::string name = std::string(namePrefix) + randomText(fewestNameDigits, decimalDigits);
    while (identityNamed(sql, name)) name += randomText(1, decimalDigits);

    Identity identity{.id = lowerCase(name), .name = name, .secretHash = std::move(secretHash)};
    sql.execute("INSERT INTO identities (id, name, secret_hash) VALUES (:id, :name, :hash)", identity.id, identity.name,
                identity.secretHash);
    return identity;
}

bool hasEverSignedIn(Sql& sql, std::string_view device) {
    return sql.finds("SELECT 1 FROM sign_ins WHERE device = :device", device);
}

void signDeviceIn(Sql& sql, std::string_view device, const Identity& identity) {
    sql.execute(
        "INSERT INTO sign_ins VALUES (:device, :identity) "
        "ON CONFLICT (device) DO UPDATE SET identity_id = excluded.identity_id",
        device, identity.id);
}

void signDeviceOut(Sql& sql, std::string_view device) {
    // The row is kept with NULL instead of being deleted, because `hasEverSignedIn` looks for the
    // row alone.
    sql.execute("UPDATE sign_ins SET identity_id = NULL WHERE device = :device", device);
}

void linkIfFree(Sql& sql, const Identity& identity, std::string_view player) {
    // Both sides must be free, as `moveLink` would otherwise overwrite a link on either.
    if (identity.player.empty() && !sql.finds("SELECT 1 FROM identities WHERE player = :player", player)) {
        moveLink(sql, identity, player);
    }
}

void moveLink(Sql& sql, const Identity& identity, std::string_view player) {
    // Releases the former holder first, so that no account is ever linked to two identities.
    sql.execute("UPDATE identities SET player = NULL WHERE player = :player", player);
    sql.execute("UPDATE identities SET player = :player WHERE id = :id", player, identity.id);
}

}  // namespace korvane::server
