#pragma once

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

/// The quests of tables/quests.yaml. Each visit to the adventure gets the one after the last visit's.
class QuestRotation {
public:
    explicit QuestRotation(const Data& table);

    const Quest& next(Sql& sql) const;
    /// False if no quest has that code.
    bool turnTo(Sql& sql, std::string_view code) const;

private:
    std::vector<Quest> quests;
};

}  // namespace korvane::server
