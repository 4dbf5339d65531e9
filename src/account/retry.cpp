#include "account/retry.h"

#include <algorithm>

#include "account/game_manager.h"
#include "account/language.h"
#include "engine/scene/application.h"
#include "platform/dialogs.h"
#include "platform/http/http.h"
#include "platform/http/transfer_queue.h"

namespace korvane {
namespace {

/// How the backend refuses a device that did not log in last.
constexpr long conflictStatus = 409;

std::string retryTitle(Application& app) {
    return inLanguage(app, "Connection Error", "Error de conexión");
}

bool isRetryOffered(Application& app) {
    return std::ranges::count(app.service<Dialogs>().waiting(), retryTitle(app), &Alert::title) > 0;
}

}  // namespace

void offerRetry(Application& app, std::function<void()> retry, std::function<void()> giveUp) {
    Alert alert = Alert::notice(
        retryTitle(app),
        inLanguage(app, "Unable to connect with the server. Check your internet connection and try again.",
                   "No se puede conectar con el servidor. Comprueba tu conexión a internet y vuelve a intentarlo."),
        inLanguage(app, "TRY AGAIN", "REINTENTAR"), std::move(retry));
    if (giveUp) alert.onDismiss = std::move(giveUp);
    app.service<Dialogs>().show(std::move(alert));
}

void watchSave(GameManager& controller, const Request& save, std::function<void()> saveAgain) {
    save.then(controller.whileAlive([&controller, saveAgain = std::move(saveAgain)](const Request& ended) {
        if (ended.error() == statusError(conflictStatus)) return controller.otherUser();
        // One change is often several saves, which fail together.
        if (!ended.failed() || isRetryOffered(controller.app())) return;

        const std::function<void()> restart = controller.whileAlive([&controller] { controller.OnNoInternet(); });
        offerRetry(controller.app(), saveAgain ? saveAgain : restart, restart);
    }));
}

}  // namespace korvane
