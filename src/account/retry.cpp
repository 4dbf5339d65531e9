/*
 * Builds a one-button alert in the player's language, ties the caller's callbacks to its answer
 * and its dismissal, and hands it to the dialog service.
 */
#include "account/retry.h"

#include "account/language.h"
#include "engine/scene/application.h"
#include "platform/dialogs.h"

namespace korvane {
namespace {

std::string retryTitle(Application& app) {
    return inLanguage(app, "Connection Error", "Error de conexión");
}

}  // namespace

void offerRetry(Application& app, std::function<void()> retry, std::function<void()> giveUp,
                std::optional<std::string> text) {
    Alert alert = Alert::notice(
        retryTitle(app),
        text ? std::move(*text)
             : inLanguage(app, "Unable to connect with the server. Check your internet connection and try again.",
                          "No se puede conectar con el servidor. Comprueba tu conexión a internet y vuelve a "
                          "intentarlo."),
        inLanguage(app, "TRY AGAIN", "REINTENTAR"), std::move(retry));
    // Assigned only when there is something to run: an empty function would replace the dismissal
    // that the notice already has, which runs `retry`.
    if (giveUp) alert.onDismiss = std::move(giveUp);
    app.service<Dialogs>().show(std::move(alert));
}

}  // namespace korvane
