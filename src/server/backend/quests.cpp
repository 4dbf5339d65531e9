/*
 * Hands out quests in the order of the table, round and round. The database keeps the index to
 * start from, and `visits` counts in memory how far the rotation has moved on since. `visit` gives
 * a number that `at` turns into a quest.
 */
#include "server/backend/quests.h"

#include <algorithm>

namespace korvane::server {
namespace {

std::string readMessage(const Data& message) {
    if (message.text().find(',') != std::string::npos) message.fail("a comma would split the quest's reply");
    return message.text();
}

void storeNext(Sql& sql, std::size_t index) {
    sql.execute("UPDATE quest_rotation SET next_quest = :next", index);
}

}  // namespace

QuestRotation::QuestRotation(const Data& table) {
    for (const auto& [code, quest] : table.entries()) {
        quests.push_back({code, readMessage(quest["English"]), readMessage(quest["Spanish"]), quest["coins"].integer(),
                          quest["gems"].integer()});
    }
    if (quests.empty()) table.fail("expected at least one quest");
}

std::size_t QuestRotation::visit() const {
    return visits++;
}

const Quest& QuestRotation::at(Sql& sql, std::size_t visit) const {
    const std::size_t turnedTo = sql.value<std::size_t>("SELECT next_quest FROM quest_rotation").value();
    // With three quests, a start of 2 and visit 2, this is 4 % 3 = 1, the second quest.
    return quests[(turnedTo + visit) % quests.size()];
}

bool QuestRotation::turnTo(Sql& sql, std::string_view code) const {
    const auto found = std::ranges::find(quests, code, &Quest::code);
    if (found == quests.end()) return false;
    storeNext(sql, static_cast<std::size_t>(found - quests.begin()));
    // Without this, the earlier visits would be added to the new start, and the next visit would
    // miss the quest asked for.
    visits = 0;
    return true;
}

}  // namespace korvane::server
