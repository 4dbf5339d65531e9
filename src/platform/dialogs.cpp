/*
 * Queues alerts and keeps a box on the screen for the front one. show() presents an alert only if
 * the queue was empty; otherwise close() does so when its turn comes.
 */
#include "platform/dialogs.h"

#include <stdexcept>

#include "engine/scene/scene.h"

namespace korvane {

Alert Alert::notice(std::string title, std::string text, std::string button, std::function<void()> action) {
    return {std::move(title), std::move(text), {{std::move(button), action}}, action};
}

void Dialogs::show(Alert alert) {
    if (alert.buttons.size() > Alert::mostButtons) throw std::invalid_argument("an alert has too many buttons");
    alerts.push_back(std::move(alert));
    if (alerts.size() == 1) present();
}

void Dialogs::choose(int button) {
    if (!alerts.empty()) close(alerts.front().buttons.at(static_cast<std::size_t>(button)).action);
}

void Dialogs::dismiss() {
    if (!alerts.empty()) close(alerts.front().onDismiss);
}

void Dialogs::present() {
    Scene& scene = app.scene();
    box = scene.create(scene.templateNamed("alert"));
    box->setName("alert");
    scene.keepAcrossLoads(*box);
}

// The callback is taken by value because pop_front() destroys the alert that holds it. It runs
// last, so that an alert it shows joins a queue already in order.
void Dialogs::close(std::function<void()> callback) {
    box->hide();
    box->remove();
    alerts.pop_front();
    if (!alerts.empty()) present();
    if (callback) callback();
}

}  // namespace korvane
