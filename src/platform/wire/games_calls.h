#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wire/service_call.h"

/// The games service: identities with their scores, achievements and saved games. It remembers which identity each
/// device is signed in to, and refuses every call but the two sign-ins from a device that is signed in to none.
namespace korvane::wire::games {

struct Profile {
    std::string id;
    std::string name;  ///< The display name.
};

struct SignIn {
    bool signedIn = false;
    Profile profile;
    /// Sent once, when the identity is made. With the name it signs any device in: keep it sealed, never log it.
    std::string secret;
};

struct Score {
    std::string userId;
    std::int64_t value = 0;
    int rank = 0;
};

struct Achievement {
    std::string id;
    bool completed = false;
};

struct Progress {
    /// True for one report of an achievement only, however many overlap: the one that earns the reward.
    bool newlyCompleted = false;
};

struct SavedGame {
    std::string name;
    std::string data;  ///< UTF-8 text; empty in a new game.
    std::string description;
    std::int64_t playedSeconds = 0;
};

/// A device's first sign-in makes its identity. After a sign-out this no longer signs in: ask for a name and a secret.
ServiceCall<SignIn> signIn();
/// A wrong name or secret is answered as not signed in. Case, blanks and dashes in the secret do not matter.
ServiceCall<SignIn> signInAs(const std::string& name, const std::string& secret);
ServiceCall<Done> signOut();

/// The latest score counts, not the best.
ServiceCall<Done> reportScore(const std::string& leaderboard, std::int64_t value);
/// Best first, at most `mostRows`.
ServiceCall<std::vector<Score>> topScores(const std::string& leaderboard, int rows);
/// One profile for each id, in the same order.
ServiceCall<std::vector<Profile>> profiles(const std::vector<std::string>& userIds);

/// All that the game has, completed or not.
ServiceCall<std::vector<Achievement>> achievements();
/// 100 completes it.
ServiceCall<Progress> reportProgress(const std::string& achievement, int percent);

ServiceCall<SavedGame> openSavedGame(const std::string& name);
/// Of two versions the one played longer is kept. The reply is the version kept.
ServiceCall<SavedGame> commitSavedGame(const SavedGame& game);

constexpr int mostRows = 100;

/// The names of the calls' form fields. The replies are the structures above, whose members name their fields.
namespace field {

constexpr const char* name = "name";
constexpr const char* secret = "secret";
constexpr const char* leaderboard = "leaderboard";
constexpr const char* value = "value";
constexpr const char* rows = "rows";
/// Numbered from 0: user0, user1 and on.
constexpr const char* user = "user";
constexpr const char* achievement = "achievement";
constexpr const char* percent = "percent";
constexpr const char* data = "data";
constexpr const char* description = "description";
constexpr const char* playedSeconds = "playedSeconds";

}  // namespace field

constexpr const char* signInPath = "/games/sign-in";
constexpr const char* signInAsPath = "/games/sign-in-as";
constexpr const char* signOutPath = "/games/sign-out";
constexpr const char* reportScorePath = "/games/report-score";
constexpr const char* topScoresPath = "/games/top-scores";
constexpr const char* profilesPath = "/games/profiles";
constexpr const char* achievementsPath = "/games/achievements";
constexpr const char* reportProgressPath = "/games/report-progress";
constexpr const char* openSavedGamePath = "/games/open-saved-game";
constexpr const char* commitSavedGamePath = "/games/commit-saved-game";

}  // namespace korvane::wire::games
