/*
 * Turns the services' replies into JSON and back. The macros generate the conversions that the
 * library looks up for each struct, and `formatReply` and `parseReply` work through them.
 */
#include "platform/wire/service_call.h"

#include <nlohmann/json.hpp>

#include "platform/wire/games_calls.h"
#include "platform/wire/social_calls.h"

namespace korvane::wire {

namespace games {
// Member names double as JSON keys, so renaming one changes the format. A missing key fails the
// parse; an unknown one is ignored. The macros stand in the types' own namespace because the
// library finds the conversions by argument-dependent lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Profile, id, name)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SignIn, signedIn, profile, secret)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Score, userId, value, rank)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Achievement, id, completed)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Progress, newlyCompleted)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SavedGame, name, data, description, playedSeconds)
}  // namespace games

namespace social {
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Person, id)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Friends, data)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Picture::Location, url)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Picture, data)
}  // namespace social

inline void to_json(nlohmann::json& json, const Done&) {
    json = nlohmann::json::object();
}

// Accepts any JSON value, but the text must still be JSON: an empty body is refused by
// `parseReply`.
inline void from_json(const nlohmann::json&, Done&) {}

template <class Reply>
std::string formatReply(const Reply& reply) {
    return nlohmann::json(reply).dump();
}

template <class Reply>
Result<Reply> parseReply(std::string_view json) {
    try {
        // Bad syntax, a missing key and a wrong type all throw from here.
        return nlohmann::json::parse(json).get<Reply>();
    } catch (const nlohmann::json::exception&) {
        // The library's message quotes the text, which may hold a secret.
        return Failure{"the service's reply is malformed"};
    }
}

// The header only declares the templates, so a new reply type needs a line below or its callers do
// not link.
#define KORVANE_REPLY(Reply)                        \
    template std::string formatReply(const Reply&); \
    template Result<Reply> parseReply(std::string_view);

KORVANE_REPLY(Done)
KORVANE_REPLY(games::SignIn)
KORVANE_REPLY(games::Progress)
KORVANE_REPLY(games::SavedGame)
KORVANE_REPLY(std::vector<games::Profile>)
KORVANE_REPLY(std::vector<games::Score>)
KORVANE_REPLY(std::vector<games::Achievement>)
KORVANE_REPLY(social::Person)
KORVANE_REPLY(social::Friends)
KORVANE_REPLY(social::Picture)

}  // namespace korvane::wire
