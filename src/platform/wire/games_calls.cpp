#include "platform/wire/games_calls.h"

#include <fmt/format.h>

namespace korvane::wire::games {

ServiceCall<SignIn> signIn() {
    return {signInPath, Form{}};
}

ServiceCall<SignIn> signInAs(const std::string& name, const std::string& secret) {
    return {signInAsPath, Form{{field::name, name}, {field::secret, secret}}};
}

ServiceCall<Done> signOut() {
    return {signOutPath, Form{}};
}

ServiceCall<Done> reportScore(const std::string& leaderboard, std::int64_t value) {
    return {reportScorePath, Form{{field::leaderboard, leaderboard}, {field::value, std::to_string(value)}}};
}

ServiceCall<std::vector<Score>> topScores(const std::string& leaderboard, int rows) {
    return {topScoresPath, Form{{field::leaderboard, leaderboard}, {field::rows, std::to_string(rows)}}};
}

ServiceCall<std::vector<Profile>> profiles(const std::vector<std::string>& userIds) {
    Form form;
    for (const std::string& id : userIds) form.emplace_back(fmt::format("{}{}", field::user, form.size()), id);
    return {profilesPath, std::move(form)};
}

ServiceCall<std::vector<Achievement>> achievements() {
    return {achievementsPath, Form{}};
}

ServiceCall<Progress> reportProgress(const std::string& achievement, int percent) {
    return {reportProgressPath, Form{{field::achievement, achievement}, {field::percent, std::to_string(percent)}}};
}

ServiceCall<SavedGame> openSavedGame(const std::string& name) {
    return {openSavedGamePath, Form{{field::name, name}}};
}

ServiceCall<SavedGame> commitSavedGame(const SavedGame& game) {
    return {commitSavedGamePath, Form{{field::name, game.name},
                                      {field::data, game.data},
                                      {field::description, game.description},
                                      {field::playedSeconds, std::to_string(game.playedSeconds)}}};
}

}  // namespace korvane::wire::games
