#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/backend/account.h"
#include "server/store/sql.h"

namespace korvane::server {

struct Clan {
    std::string name;
    std::string founder;
    std::string slogan;
    std::string type;
    std::string location;
    int trophies = 0;  ///< Asked of new members, but only shown.
    int badge = 0;
    int members = 0;

    /// A short code that follows from the name; "" for the nameless clan that stands for none.
    std::string tag() const;
};

/// The case of a clan's name does not matter.
std::optional<Clan> loadClan(Sql& sql, std::string_view name);
std::optional<Clan> clanOf(Sql& sql, const Account& player);
/// Those with room come first, the larger before the smaller.
std::vector<Clan> listClans(Sql& sql, int most);
/// Player ids, most trophies first.
std::vector<std::string> memberIdsOf(Sql& sql, const Clan& clan);

void insertClan(Sql& sql, const Clan& clan);
void addMember(Sql& sql, const Clan& clan, const Account& player);
/// A clan ends when its last member leaves.
void removeMember(Sql& sql, const Clan& clan, const Account& player);

}  // namespace korvane::server
