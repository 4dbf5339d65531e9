// What the backend and the services answer.
#include "collection/chests/chest_contents.h"
#include "fuzz/targets.h"
#include "platform/dialogs.h"
#include "platform/wire/games_calls.h"
#include "platform/wire/social_calls.h"
#include "social/records.h"
#include "support/canned_server.h"
#include "support/players.h"

namespace korvane::fuzz {
namespace {

template <class... Replies>
void parseAsEach(std::string_view json) {
    (static_cast<void>(wire::parseReply<Replies>(json)), ...);
}

void parseAsEveryReply(std::string_view reply) {
    if (const auto record = rules::parsePlayerRecord(reply)) {
        require(static_cast<bool>(rules::parsePlayerRecord(record->format())), "an accepted record can be written");
    }
    if (const auto contents = parseChestContents(reply)) {
        require(contents->coins >= 0, "a chest takes no coins away");
        for (const auto& stack : contents->stacks) require(stack.copies >= 0, "a chest takes no cards away");
    }
    constexpr std::size_t few = 6;
    for (const auto& record : parseRecords(reply, few)) require(record.size() >= few, "a record has its fields");
    require(parseLookup(reply, few).size() <= few, "a lookup has no more records than were asked for");

    using namespace wire::games;
    using namespace wire::social;
    parseAsEach<SignIn, Progress, SavedGame, std::vector<Profile>, std::vector<Score>, std::vector<Achievement>, Person,
                Friends, wire::social::Picture>(reply);
}

/// A whole client that gets the reply. An input is the letter of a question, and then the answer to it.
class Menu final {
public:
    void take(std::string_view input) {
        if (input.empty()) return;
        const std::string reply(input.substr(1));
        switch (input.front()) {
            case 'r': return enter(scenes::menu, reply);
            case 'q': return enter(scenes::adventure, reply);
            case 'c': return ask(reply, "tap nav_clan\nwait 0.8", "tap btn_find_clan");
            case 'l': return ask(reply, "", "tap btn_leaderboard");
            default: return;
        }
    }

private:
    void enter(std::string_view scene, const std::string& reply) {
        const CannedServer canned(player.service<Http>(), reply);
        player.scene().load(scene);
        harness.wait(moment);
        player.service<Dialogs>().dismiss();
    }

    void ask(const std::string& reply, std::string_view approach, std::string_view question) {
        logInAgain(player);
        harness.script(approach);
        const CannedServer canned(player.service<Http>(), reply);
        harness.run(question);
        harness.wait(moment);
    }

    static constexpr double moment = 0.2;

    Harness harness;
    Player& player = signUp(harness, "Ana");
};

}  // namespace

Target replies() {
    return parseAsEveryReply;
}

Target menu() {
    return targetOf<Menu>();
}

}  // namespace korvane::fuzz
