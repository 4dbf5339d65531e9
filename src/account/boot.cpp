/*
 * Runs the boot scene along two paths that do not wait for each other. On creation it asks for the
 * games-service sign-in, whose callback stores an alias in the preferences. On start it posts the
 * version hash and the app version to the backend. An accepted version leads to the menu after a
 * short wait, while a refusal goes to updateDiag, whose buttons open the update address or load
 * the boot scene again.
 */
#include "account/boot.h"

#include "account/language.h"
#include "account/preference_keys.h"
#include "account/scenes.h"
#include "engine/scene/description.h"
#include "engine/scene/screen.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/games/games_service.h"
#include "platform/http/http.h"
#include "platform/preferences.h"
#include "rules/words.h"

namespace korvane {
namespace {

constexpr double secondsOnTitle = 2;
// The third piece of a refusal that does not ask for an update.
constexpr const char* retryCode = "1";

}  // namespace

void loadMain::describe(Description<loadMain>& type) {
    type.field("uPing", &loadMain::uPing).required();
    type.field("hash", &loadMain::hash).required();
    type.field("appVersion", &loadMain::appVersion).required();
    type.field("url", &loadMain::url).required();
    type.method("Restart", &loadMain::Restart);
    type.method("updateApp", &loadMain::updateApp);
}

void loadMain::onCreate() {
    service<Screen>().setOrientation(ScreenOrientation::Portrait);
    // Every battle ends here, so a player who has signed out is not asked again each time.
    service<GamesService>().signIn(GamesService::IfSignedOut::Fail,
                                   whileAlive([this](bool success) { signedIn(success); }));
}

// A failed sign-in also writes, so an alias from an earlier run does not survive it. The "0" is
// what checkUser then sends as the display name.
void loadMain::signedIn(bool success) {
    service<Preferences>().setText(preference::alias, success ? service<GamesService>().displayName() : "0");
}

Routine loadMain::sysc() {
    const Request request = service<Http>().post(
        uPing, {{std::string(rules::word::versionHash), hash}, {std::string(rules::word::appVersion), appVersion}});
    co_await request;

    const std::vector<std::string> pieces = split(request.text(), ',');
    // The accepted reply is compared as a whole, before the pieces count for anything.
    if (request.text() == rules::reply::versionAccepted) {
        start(waitthenload());
    } else if (pieces.size() >= 3) {
        // A reply such as "x,Too old,1" shows "Too old" and, as its code is "1", offers the retry.
        // The first piece is not looked at.
        updateDiag(pieces[1], pieces[2]);
    } else {
        // A reply with fewer than three pieces, an empty one included, gets a local text and is
        // treated as worth a retry.
        updateDiag(inLanguage(app(), "The server does not answer.", "El servidor no responde."), retryCode);
    }
}

void loadMain::updateDiag(const std::string& message, const std::string& code) {
    const std::string title = inLanguage(app(), "Attention", "Atención");
    if (code == rules::reply::mustUpdate) {
        const std::string button = inLanguage(app(), "Update", "Actualizar");
        service<Dialogs>().show(Alert::notice(title, message, button, whileAlive([this] { updateApp(); })));
    } else if (code == retryCode) {
        const std::string button = inLanguage(app(), "Retry", "Reintentar");
        service<Dialogs>().show(Alert::notice(title, message, button, whileAlive([this] { Restart(); })));
    }
}

// The two seconds run from the accepted reply, not from the start of the scene. The sign-in is not
// waited for, so the menu can open before signedIn has been called.
Routine loadMain::waitthenload() {
    co_await seconds(secondsOnTitle);
    scene().load(scenes::menu);
}

// Loading the scene anew makes a new loadMain, so both the sign-in and the version check are
// repeated.
void loadMain::Restart() {
    scene().load(scenes::boot);
}

void loadMain::updateApp() {
    service<Device>().openAddress(service<Http>().urlOf(url));
}

}  // namespace korvane
