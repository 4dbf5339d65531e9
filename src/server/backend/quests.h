#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "base/data.h"
#include "server/store/sql.h"

namespace korvane::server {

struct Quest {
    std::string code;
    std::string english;
    std::string spanish;
    int coins = 0;
    int gems = 0;
};

/// The quests of tables/quests.yaml. Each visit to the adventure gets the one after the last visit's, counted from
/// the quest that the rotation was last turned to. A visit only reads the database, so that many at once never fight
/// over one row; the count of visits is the server's own. Any thread may use it.
class QuestRotation {
public:
    explicit QuestRotation(const Data& table);

    /// The number of a new visit since the last turn.
    std::size_t visit() const;
    const Quest& at(Sql& sql, std::size_t visit) const;
    /// False if no quest has that code.
    bool turnTo(Sql& sql, std::string_view code) const;

private:
    std::vector<Quest> quests;
    mutable std::atomic<std::size_t> visits = 0;
};

}  // namespace korvane::server
