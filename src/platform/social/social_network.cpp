/*
 * Answers the game's social calls through the `Http` service, keeps the player's id in
 * `Preferences`, and shows shared links in a dialog. Being logged in means no more than that an id
 * is stored, so it needs no call to the server.
 */
#include "platform/social/social_network.h"

#include "engine/scene/application.h"
#include "platform/dialogs.h"
#include "platform/http/http.h"
#include "platform/preferences.h"

namespace korvane {
namespace {

namespace social = wire::social;

constexpr std::string_view idKey = "socialId";

}  // namespace

void SocialNetwork::initialise(std::function<void()> onDone, std::function<void(bool)> onHideGame) {
    onHide = std::move(onHideGame);
    // Posting lets `initialise` return before `onDone` runs, and `ready` is already set by then.
    app.post([this, onDone = std::move(onDone)] {
        ready = true;
        onDone();
    });
}

void SocialNetwork::logIn(const std::vector<std::string>& /*permissions*/, std::function<void()> onDone) {
    // `onDone` runs after a failure too and is not told of it. A failed login leaves an id stored
    // earlier in place, so `loggedIn` may still hold.
    app.service<Http>().call(social::link(), [this, onDone = std::move(onDone)](const Result<social::Person>& linked) {
        if (linked) app.service<Preferences>().setText(idKey, linked->id);
        onDone();
    });
}

std::string SocialNetwork::ownId() const {
    return app.service<Preferences>().text(idKey);
}

void SocialNetwork::me(Answer<social::Person> answer) {
    app.service<Http>().call(social::me(), std::move(answer));
}

void SocialNetwork::friends(Answer<social::Friends> answer) {
    app.service<Http>().call(social::friends(), std::move(answer));
}

void SocialNetwork::picture(const std::string& id, Answer<social::Picture> answer) {
    app.service<Http>().call(social::picture(id), std::move(answer));
}

void SocialNetwork::share(const Link& link, std::function<void()> onDone) {
    // The game is reported as shown again before `onDone` runs, so the caller's next step finds it
    // uncovered.
    const auto closed = [this, onDone = std::move(onDone)] {
        if (onHide) onHide(true);
        onDone();
    };
    if (onHide) onHide(false);
    const std::string text = fmt::format("{}\n\n{}", link.description, app.service<Http>().urlOf(link.address));
    app.service<Dialogs>().show(Alert::notice(link.title, text, "OK", closed));
}

}  // namespace korvane
