/*
 * Fills a new alert box from the front of the dialogs' queue and sends its clicks back there as a
 * button number.
 */
#include "platform/alert_box.h"

#include "engine/scene/description.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace korvane {

void AlertBox::describe(Description<AlertBox>& type) {
    type.field("title", &AlertBox::title).required();
    type.field("text", &AlertBox::text).required();
    type.field("buttons", &AlertBox::buttons).required();
    type.method("dismiss", &AlertBox::dismiss);
}

void AlertBox::onCreate() {
    const Alert& alert = service<Dialogs>().waiting().at(0);
    title->setText(alert.title);
    text->setText(alert.text);
    // The template's other buttons are left as they are: for an alert with two choices, only
    // buttons 0 and 1 are shown and wired.
    for (int number = 0; number < std::ssize(alert.buttons); ++number) {
        Button& button = *buttons[number];
        button.object().show();
        button.object().getInChildren<Label>()->setText(alert.buttons[number].label);
        button.onClick.listen(*this, [this, number] { service<Dialogs>().choose(number); });
    }
}

}  // namespace korvane
