#include "fuzz/targets.h"
#include "server/backend/backend.h"
#include "server/services/games_service.h"
#include "server/services/social_network.h"

namespace korvane::fuzz {
namespace {

using namespace server;

/// An input is lines of "PATH?FORM", which one player's device sends in turn; one without a form is a GET. The request
/// key is put in front, and the login token after a closing "playerg=". The database lasts from input to input.
class Forms final {
public:
    Forms() {
        backend.addRoutes(router);
        games.addRoutes(router);
        addSocialNetworkRoutes(router, database, clock);
        require(send("/sign-up?player=Ana&country=Peru").body == reply::done, "the player signs up");
        logIn();
    }

    void take(std::string_view input) {
        for (const std::string& line : split(input, '\n')) send(line);
        logIn();
    }

private:
    Response send(std::string_view line) {
        const auto mark = line.find('?');
        const bool isPost = mark != line.npos;
        const std::string form =
            isPost ? fmt::format("{}&{}{}", key, line.substr(mark + 1), line.ends_with("playerg=") ? token : "") : "";
        const Response response = router.answer({isPost ? "POST" : "GET", line.substr(0, mark), device, form});
        require(response.status != Status::ServerError, "no request fails the server");
        return response;
    }

    void logIn() {
        const auto record = rules::parsePlayerRecord(send("/login?player=Ana").body);
        require(static_cast<bool>(record), "whatever was saved, the player can log in");
        token = record->loginToken;
    }

    const Log log{"server", [](Log::Level level, std::string_view line) {
                      if (level == Log::Level::Error) fmt::print(stderr, "{}\n", line);
                  }};
    const TemporaryFolder folder;
    const server::Clock clock{true};
    Database database{folder.path(), ""};
    MatchLog matches{database, log};
    Backend backend{database, clock, matches, contentFolder(), 1, "fuzz"};
    GamesService games{database, backend.settings()};
    Router router{log};

    const std::string key = wire::encodeForm({{"key", backend.settings()["requestKey"].text()}});
    const std::string device = std::string(32, 'a');
    std::string token;
};

}  // namespace

Target forms() {
    return targetOf<Forms>();
}

}  // namespace korvane::fuzz
