/*
 * Signs the player in to a games identity and passes score, achievement and saved game calls on to
 * Http. signIn() asks the server first; if nobody is signed in, it may open a sheet, whose outcome
 * waits in sheetOutcome until signInWith() succeeds or cancelSignIn() is called. Both end in
 * endSignIn(). The last pass that worked stays in the preferences.
 */
#include "platform/games/games_service.h"

#include "engine/scene/scene.h"
#include "platform/http/http.h"
#include "platform/preferences.h"

namespace korvane {
namespace {

namespace games = wire::games;

constexpr std::string_view passNameKey = "gamesName";
constexpr std::string_view passSecretKey = "gamesSecret";

}  // namespace

void GamesService::signIn(IfSignedOut policy, Outcome outcome) {
    app.service<Http>().call(games::signIn(), [this, policy, outcome](const Result<games::SignIn>& reply) {
        // The old user goes first, so a failed call leaves nobody signed in.
        user.reset();
        if (reply && reply->signedIn) {
            user = reply->profile;
            // A reply without a secret leaves the remembered pass as it was.
            if (!reply->secret.empty()) remember({user->name, reply->secret});
        } else if (reply && policy == IfSignedOut::Ask) {
            // Only a server that answered can lead to the sheet; a failed call gives the outcome
            // false, even under Ask.
            return askForPass(outcome);
        }
        outcome(signedIn());
    });
}

void GamesService::signOut() {
    // The user is gone at once, whatever the server answers. The remembered pass stays, so that
    // the sheet can offer it later.
    user.reset();
    app.service<Http>().call(games::signOut(), [](const auto&) {});
}

std::optional<GamesService::Pass> GamesService::rememberedPass() const {
    const auto& preferences = app.service<Preferences>();
    const Pass pass{preferences.text(passNameKey), preferences.secret(passSecretKey)};
    // A name without a secret counts as no pass.
    return pass.secret.empty() ? std::nullopt : std::optional(pass);
}

void GamesService::signInWith(const Pass& pass, std::function<void()> onRefused) {
    const auto answer = [this, pass, onRefused](const Result<games::SignIn>& reply) {
        // A failed call counts as a refusal too. The sheet and its outcome are left alone, so the
        // player can try again.
        if (!reply || !reply->signedIn) return onRefused();
        user = reply->profile;
        // Keeps the name from the server's profile, not the one typed.
        remember({user->name, pass.secret});
        endSignIn(true);
    };
    app.service<Http>().call(games::signInAs(pass.name, pass.secret), answer);
}

void GamesService::remember(const Pass& pass) {
    auto& preferences = app.service<Preferences>();
    preferences.setText(passNameKey, pass.name);
    preferences.setSecret(passSecretKey, pass.secret);
}

void GamesService::askForPass(Outcome outcome) {
    // An earlier sheet is ended first: its outcome gets false, instead of being lost when
    // sheetOutcome is replaced.
    endSignIn(false);
    sheetOutcome = std::move(outcome);
    sheet = app.scene().create(app.scene().templateNamed("sign-in-sheet"));
    sheet->setName("signInSheet");
}

void GamesService::endSignIn(bool success) {
    if (sheet) sheet->remove();
    // The exchange empties sheetOutcome, so ending twice reports once.
    if (const Outcome outcome = std::exchange(sheetOutcome, {})) app.post([outcome, success] { outcome(success); });
}

void GamesService::reportScore(const std::string& leaderboard, std::int64_t value, Answer<wire::Done> answer) {
    app.service<Http>().call(games::reportScore(leaderboard, value), std::move(answer));
}

void GamesService::topScores(const std::string& leaderboard, int rows, Answer<std::vector<games::Score>> answer) {
    app.service<Http>().call(games::topScores(leaderboard, rows), std::move(answer));
}

void GamesService::profiles(const std::vector<std::string>& userIds, Answer<std::vector<games::Profile>> answer) {
    app.service<Http>().call(games::profiles(userIds), std::move(answer));
}

void GamesService::achievements(Answer<std::vector<games::Achievement>> answer) {
    app.service<Http>().call(games::achievements(), std::move(answer));
}

void GamesService::reportProgress(const std::string& achievement, int percent, Answer<games::Progress> answer) {
    app.service<Http>().call(games::reportProgress(achievement, percent), std::move(answer));
}

void GamesService::openSavedGame(const std::string& name, Answer<games::SavedGame> answer) {
    app.service<Http>().call(games::openSavedGame(name), std::move(answer));
}

void GamesService::commitSavedGame(const games::SavedGame& game, Answer<games::SavedGame> answer) {
    app.service<Http>().call(games::commitSavedGame(game), std::move(answer));
}

}  // namespace korvane
