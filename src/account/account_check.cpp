// Asks the backend which account, if any, the player's games-service identity stands for.
#include "account/account.h"
#include "account/backend_form.h"
#include "account/games_link.h"
#include "account/preference_keys.h"
#include "account/retry.h"
#include "account/scenes.h"
#include "account/sign_up.h"
#include "engine/scene/scene.h"
#include "platform/preferences.h"
#include "rules/names.h"
#include "rules/words.h"

namespace korvane {
namespace {

/// Adopts the account that the reply names, or starts a sign-up. Any other reply is a failure.
void followAccountCheck(Object& controller, const std::string& reply, std::function<void()> retry) {
    // The reply is a comma-separated list: the answer first, then the account's name. With a reply
    // of "0" alone there is no second field, so the name stays empty and the sign-up branch is
    // taken.
    Application& app = controller.scene().app();
    const std::vector<std::string> fields = split(reply, ',');
    const std::string_view answer = trim(fields[0]);
    const std::string name(fields.size() > 1 ? trim(fields[1]) : "");

    // Both conditions must hold before anything is stored. A done answer whose name fails
    // isPlayerName does not reach storePlayer.
    if (answer == rules::reply::done && rules::isPlayerName(name)) {
        storePlayer(app, name);
        app.service<Preferences>().setInteger(preference::connected, 1);
        // Going back through the boot scene runs the version check again before the menu opens
        // with the stored account.
        app.scene().load(scenes::boot);
    } else if (answer == "0") {
        controller.get<regUsers>()->enableMe();
    } else {
        offerRetry(app, std::move(retry));
    }
}

}  // namespace

// Sends the alias that loadMain::signedIn stored, which is "0" after a failed sign-in. A retry
// starts a new run of this routine, so the form is built again from the preferences as they are
// then.
Routine Account::checkUser() {
    const Request request = BackendForm(app(), hash, tempName)
                                .add(rules::field::displayName, service<Preferences>().text(preference::alias))
                                .post(get<socialManager>()->ucheckUserEx);
    co_await request;
    followAccountCheck(object(), request.text(), whileAlive([this] { start(checkUser()); }));
}

// Sends the email under the field that the other checkUser uses for the alias. On failure the
// retry calls goChange and does not repeat the request itself.
Routine socialManager::checkUser(std::string tempName, std::string email) {
    const Request request = BackendForm(app(), hash, tempName).add(rules::field::displayName, email).post(ucheckUser);
    co_await request;
    followAccountCheck(object(), request.text(), whileAlive([this] { goChange(); }));
}

}  // namespace korvane
