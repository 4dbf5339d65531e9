/*
 * Keeps clans and memberships in SQL and turns rows back into values. A clan's id is its name in
 * lower case, worked out anew by each function that needs it, so callers pass names in any case.
 * The number of members is counted in the query and not stored. Each function runs on the `Sql` it
 * is handed, so the caller decides which calls share a transaction.
 */
#include "server/backend/clan_store.h"

#include <fmt/format.h>

#include "base/text.h"
#include "rules/clans.h"
#include "server/secrets/tokens.h"

namespace korvane::server {
namespace {

// Rows become clans by position, so the selected columns must keep the order of the fields in
// `Clan`. `rest` goes into the statement as it is: pass fixed SQL there and hand over values as
// parameters.
std::vector<Clan> selectClans(Sql& sql, std::string_view rest, const auto&... values) {
    using Text = std::string;
    const std::string select = fmt::format(
        "SELECT name, founder, slogan, type, location, trophies, badge, members FROM ("
        "  SELECT clans.*, (SELECT COUNT(*) FROM clan_members WHERE clan = clans.id) AS members FROM clans"
        ") AS counted {}",
        rest);
    std::vector<Clan> clans;
    for (const auto& row : sql.rows<Text, Text, Text, Text, Text, int, int, int>(select, values...)) {
        clans.push_back(std::make_from_tuple<Clan>(row));
    }
    return clans;
}

}  // namespace

// Hashes the lower-case name, so a change of case keeps the tag. A hash that starts with 00ab3f
// gives #00AB3F, as the format pads with zeros.
std::string Clan::tag() const {
    constexpr std::size_t tagLength = 6;
    if (name.empty()) return "";
    return fmt::format("#{:06X}", std::stoul(hashOf(lowerCase(name)).substr(0, tagLength), nullptr, 16));
}

std::optional<Clan> loadClan(Sql& sql, std::string_view name) {
    auto found = selectClans(sql, "WHERE id = :id", lowerCase(name));
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

std::optional<Clan> clanOf(Sql& sql, const Account& player) {
    const auto id = sql.value("SELECT clan FROM clan_members WHERE player = :player", player.id());
    return id ? loadClan(sql, *id) : std::nullopt;
}

std::vector<Clan> listClans(Sql& sql, int most) {
    // The comparison gives 0 for a clan with room and 1 for a full one, which puts full clans
    // last. The id settles ties.
    return selectClans(sql, "ORDER BY members >= CAST(:full AS INTEGER), members DESC, id LIMIT :most",
                       rules::mostClanMembers, most);
}

std::vector<std::string> memberIdsOf(Sql& sql, const Clan& clan) {
    return sql.column(
        "SELECT player FROM clan_members JOIN players ON players.id = player WHERE clan = :clan "
        "ORDER BY trophies DESC, player",
        lowerCase(clan.name));
}

void insertClan(Sql& sql, const Clan& clan) {
    sql.execute("INSERT INTO clans VALUES (:id, :name, :founder, :slogan, :type, :location, :trophies, :badge)",
                lowerCase(clan.name), clan.name, clan.founder, clan.slogan, clan.type, clan.location, clan.trophies,
                clan.badge);
}

void addMember(Sql& sql, const Clan& clan, const Account& player) {
    sql.execute("INSERT INTO clan_members VALUES (:player, :clan)", player.id(), lowerCase(clan.name));
}

void removeMember(Sql& sql, const Clan& clan, const Account& player) {
    sql.execute("DELETE FROM clan_members WHERE player = :player", player.id());
    // The count was taken before the deletion, so 1 means that this player was the last member.
    // Load the clan in the same transaction.
    if (clan.members == 1) sql.execute("DELETE FROM clans WHERE id = :id", lowerCase(clan.name));
}

}  // namespace korvane::server
