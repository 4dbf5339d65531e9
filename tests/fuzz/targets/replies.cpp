// What the backend and the services answer.
#include "collection/chests/chest_contents.h"
#include "fuzz/clan_founder.h"
#include "fuzz/targets.h"
#include "platform/dialogs.h"
#include "platform/wire/games_calls.h"
#include "platform/wire/social_calls.h"
#include "social/records.h"
#include "support/canned_server.h"
#include "support/players.h"

namespace korvane::fuzz {
namespace {

// Tries the same text as each type in turn and drops the results; a refusal is as good as a
// success here, as long as parsing returns.
template <class... Replies>
void parseAsEach(std::string_view json) {
    (static_cast<void>(wire::parseReply<Replies>(json)), ...);
}

// Gives one text to every parser, whichever reply it was meant to be. Being refused is no failure,
// but what a parser accepts must keep the promises checked here.
void parseAsEveryReply(std::string_view reply) {
    if (const auto record = rules::parsePlayerRecord(reply)) {
        require(static_cast<bool>(rules::parsePlayerRecord(record->format())), "an accepted record can be written");
    }
    if (const auto contents = parseChestContents(reply)) {
        require(contents->coins >= 0, "a chest takes no coins away");
        for (const auto& stack : contents->stacks) require(stack.copies >= 0, "a chest takes no cards away");
    }
    // Serves as a lower bound and then as an upper one: a record must have at least 6 fields,
    // while a lookup may return at most 6 records.
    constexpr std::size_t few = 6;
    for (const auto& record : parseRecords(reply, few)) require(record.size() >= few, "a record has its fields");
    require(parseLookup(reply, few).size() <= few, "a lookup has no more records than were asked for");

    using namespace wire::games;
    using namespace wire::social;
    parseAsEach<SignIn, Progress, SavedGame, std::vector<Profile>, std::vector<Score>, std::vector<Achievement>, Person,
                Friends, wire::social::Picture>(reply);
}

/// How a player at the menu comes to post to each path.
constexpr std::pair<std::string_view, std::string_view> questions[] = {
    {"/login", ""},
    {"/chest/contents", ""},
    {"/shop/offers", ""},
    {"/quest", "tap btn_adventure"},
    {"/clan/search", "tap nav_clan\nwait 0.8\ntap btn_other_clans"},
    {"/clan/members", "tap nav_clan\nwait 0.8\ntap btn_clan_members"},
    {"/games/top-scores", "tap btn_leaderboard"},
    {"/players/ranked", "tap btn_leaderboard"},
};

/// A whole client that enters the menu. An input is a line with a path, and then what comes from there in place of
/// the real reply.
class Menu final {
public:
    Menu() { foundClan(player); }

    void take(std::string_view input) {
        const std::string_view path = input.substr(0, input.find('\n'));
        const auto question = std::ranges::find(questions, path, [](const auto& entry) { return entry.first; });
        // Without a line break the path is the whole input, and there is no reply to serve. From
        // "/login\n{}" the path takes 6 characters and the reply begins at 7.
        if (question == std::end(questions) || path == input) return;

        Http& http = player.service<Http>();
        const ServerAddress real = http.server();
        // The order matters: the real address is read before the canned server takes its place in
        // http, and the hostile one after.
        const CannedServer canned(http, std::string(input.substr(path.size() + 1)));
        bool asked = false;
        // Chooses the server anew at every post, so that only the path under test gets the canned
        // reply and the rest of the client keeps working against the real backend.
        http.onPost = [&, hostile = http.server()](const std::string& address, const Form&) {
            asked |= address == path;
            http.setServer(address == path ? hostile : real);
        };
        http.setServer(real);

        player.service<Dialogs>().dismiss();
        player.scene().load(scenes::menu);
        harness.wait(moment);
        // This path has no script of its own in the table; resetting the store card is what makes
        // the client ask for offers.
        if (path == "/shop/offers") player.object("deckCard1Store").send("ResetMe");
        harness.script(question->second);
        harness.wait(moment);
        // The hook refers to locals of this call, so it must not outlive them.
        http.onPost = {};
        require(asked, "the client asks for the reply");
    }

private:
    static constexpr double moment = 0.3;

    Harness harness;
    Player& player = signUp(harness, "Ana");
};

}  // namespace

// Parsing keeps no state, so a plain function will do, where the menu needs a client that lives on
// between inputs.
Target replies() {
    return parseAsEveryReply;
}

Target menu() {
    return targetOf<Menu>();
}

}  // namespace korvane::fuzz
