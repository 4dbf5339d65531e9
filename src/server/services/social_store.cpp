/*
 * Links devices to social ids, and social ids to players, in one table. The functions run on the
 * caller's `Sql`, so a read and the write that follows it belong to the caller's transaction.
 */
#include "server/services/social_store.h"

#include "server/secrets/tokens.h"

namespace korvane::server {

std::optional<std::string> socialIdOfDevice(Sql& sql, std::string_view device) {
    return sql.value("SELECT id FROM social_links WHERE device = :device", device);
}

std::string linkDevice(Sql& sql, std::string_view device) {
    constexpr int randomDigits = 15;
    if (auto id = socialIdOfDevice(sql, device)) return std::move(*id);
    // The leading 1 keeps all 16 digits when the id is read as a number.
    std::string id = "1" + randomText(randomDigits, decimalDigits);
    sql.execute("INSERT INTO social_links (id, device) VALUES (:id, :device)", id, device);
    return id;
}

void attachPlayer(Sql& sql, std::string_view socialId, std::string_view player) {
    // Cleared first, so that the player's former id lets go before the new one takes hold.
    sql.execute("UPDATE social_links SET player = NULL WHERE player = :player", player);
    sql.execute("UPDATE social_links SET player = :player WHERE id = :id", player, socialId);
}

std::string playerOfSocialId(Sql& sql, std::string_view socialId) {
    return sql.value("SELECT player FROM social_links WHERE id = :id", socialId).value_or("");
}

std::vector<std::string> friendsOfDevice(Sql& sql, std::string_view device, int most) {
    // The join leaves out ids without a player, and equal trophies are ordered by player.
    return sql.column(
        "SELECT social_links.id FROM social_links JOIN players ON players.id = player "
        "WHERE :device NOT IN (device, active_device) ORDER BY trophies DESC, player LIMIT :most",
        device, most);
}

}  // namespace korvane::server
