/*
 * Runs the sign-up panel: checks the chosen name, posts it with the country, and acts on the text
 * of the reply. A success makes the name this device's player and starts the login through the
 * `Account` on the same object. A failure leaves the panel open with one of four messages.
 */
#include "account/sign_up.h"

#include "account/account.h"
#include "account/backend_form.h"
#include "account/preference_keys.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "platform/preferences.h"
#include "rules/names.h"
#include "rules/words.h"

namespace korvane {
namespace {

/// Of coins and of gems; shown until the first record arrives.
constexpr const char* startingBalance = "100";

}  // namespace

void regUsers::describe(Description<regUsers>& type) {
    type.field("URL", &regUsers::URL).required();
    type.field("hash", &regUsers::hash).required();
    type.field("message2", &regUsers::message2).required();
    type.field("inputBox", &regUsers::inputBox).required();
    type.field("location", &regUsers::location).required();
    type.field("nameTaken", &regUsers::nameTaken).required();
    type.field("nameInvalid", &regUsers::nameInvalid).required();
    type.field("nameLetters", &regUsers::nameLetters).required();
    type.field("signUpFailed", &regUsers::signUpFailed).required();
    type.method("Login", &regUsers::Login);
    type.method("refuseLetter", &regUsers::refuseLetter);
}

void regUsers::enableMe() {
    message2->show();
}

void regUsers::Login() {
    const std::string name = inputBox->text();
    // While a post is under way further presses are ignored, so one name cannot be posted twice at
    // once.
    if (name.empty() || !signingUp.done()) return;
    if (!rules::isPlayerName(name)) return showProblem(nameInvalid);

    showProblem(nullptr);
    signingUp = start(executeSignUp(name));
}

Routine regUsers::executeSignUp(std::string name) {
    const Request request =
        BackendForm(app(), hash, name).add(std::string(rules::word::country), location->text()).post(URL);
    co_await request;

    const std::string reply(trim(request.text()));
    // The reply is trimmed first, so one of nothing but whitespace counts as a failure too, and a
    // line break after the taken reply does not hide it.
    if (reply.empty()) {
        showProblem(signUpFailed);
    } else if (reply == rules::reply::nameTaken) {
        showProblem(nameTaken);
        inputBox->setText("");
    } else {
        // Comes before the login, so that a previous player's token, deck and clan are gone by the
        // time it starts.
        storePlayer(app(), name);
        // `storePlayer` leaves this flag alone, so a link made for the previous player has to be
        // cleared here.
        service<Preferences>().setInteger(preference::connected, 0);
        service<Preferences>().save();
        message2->hide();
        Account& gm = *get<Account>();
        gm.extLogin();
        // Changes the labels only; `Coins` and `Gems` keep their values.
        for (const auto& balance : {gm.menu.coinTxt, gm.menu.gemTxt}) balance->setText(startingBalance);
    }
}

void regUsers::refuseLetter() {
    showProblem(nameLetters);
}

void regUsers::showProblem(Ref<Object> problem) {
    // Shows the one that matches and hides the rest, so two messages never stand together. A null
    // `problem` matches none and clears them all.
    for (const auto& message : {nameTaken, nameInvalid, nameLetters, signUpFailed})
        message->setShown(message == problem);
}

}  // namespace korvane
