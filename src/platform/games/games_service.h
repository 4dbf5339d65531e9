#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/service.h"
#include "platform/wire/games_calls.h"

namespace korvane {

class Application;
class Object;

/// The player's identity apart from the game's account, with its scores, achievements and saved games.
/// Every callback comes in a later frame; wrap it in `whileAlive` if it uses a component.
class GamesService final : public Service {
public:
    template <class Reply>
    using Answer = std::function<void(const Result<Reply>&)>;
    using Outcome = std::function<void(bool success)>;

    /// What a sign-in does for a player who has signed out.
    enum class IfSignedOut { Fail, Ask };

    /// What signs any device in to an identity.
    struct Pass {
        std::string name;
        std::string secret;  ///< Never log it.
    };

    explicit GamesService(Application& app) : app(app) {}

    /// A device's first sign-in makes its identity without a question.
    void signIn(IfSignedOut policy, Outcome outcome);
    void signOut();
    bool signedIn() const { return user.has_value(); }
    /// "" while nobody is signed in.
    std::string displayName() const { return user ? user->name : ""; }
    /// That of the identity which this device was signed in to last.
    std::optional<Pass> rememberedPass() const;

    /// The two answers of the sign-in sheet. A pass that is refused leaves the sheet open.
    void signInWith(const Pass& pass, std::function<void()> onRefused);
    void cancelSignIn() { endSignIn(false); }

    void reportScore(const std::string& leaderboard, std::int64_t value, Answer<wire::Done> answer);
    void topScores(const std::string& leaderboard, int rows, Answer<std::vector<wire::games::Score>> answer);
    void profiles(const std::vector<std::string>& userIds, Answer<std::vector<wire::games::Profile>> answer);
    void achievements(Answer<std::vector<wire::games::Achievement>> answer);
    void reportProgress(const std::string& achievement, int percent, Answer<wire::games::Progress> answer);
    void openSavedGame(const std::string& name, Answer<wire::games::SavedGame> answer);
    void commitSavedGame(const wire::games::SavedGame& game, Answer<wire::games::SavedGame> answer);

private:
    void remember(const Pass& pass);
    void askForPass(Outcome outcome);
    void endSignIn(bool success);

    Application& app;
    std::optional<wire::games::Profile> user;
    Ref<Object> sheet;
    Outcome sheetOutcome;
};

}  // namespace korvane
