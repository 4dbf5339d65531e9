#include "account/retry.h"

#include "account/language.h"
#include "engine/scene/application.h"
#include "platform/dialogs.h"

namespace korvane {

void offerRetry(Application& app, std::function<void()> retry) {
    app.service<Dialogs>().show(Alert::notice(
        inLanguage(app, "Connection Error", "Error de conexión"),
        inLanguage(app, "Unable to connect with the server. Check your internet connection and try again.",
                   "No se puede conectar con el servidor. Comprueba tu conexión a internet y vuelve a intentarlo."),
        inLanguage(app, "TRY AGAIN", "REINTENTAR"), std::move(retry)));
}

}  // namespace korvane
