/*
 * Puts the pass that GamesService remembers on two screens. SignInSheet offers it for editing and
 * sends what its fields hold to signInWith(); PassCard only displays it, and reads it afresh each
 * time it is enabled.
 */
#include "platform/games/pass_screens.h"

#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "platform/games/games_service.h"

namespace korvane {

void SignInSheet::describe(Description<SignInSheet>& type) {
    type.field("name", &SignInSheet::name).required();
    type.field("secret", &SignInSheet::secret).required();
    type.field("refusal", &SignInSheet::refusal).required();
    type.method("signIn", &SignInSheet::signIn);
    type.method("cancel", &SignInSheet::cancel);
}

void SignInSheet::onStart() {
    if (const auto pass = service<GamesService>().rememberedPass()) {
        name->setText(pass->name);
        secret->setText(pass->secret);
    }
}

void SignInSheet::signIn() {
    refusal->hide();
    // The reply may come after the sheet has been cancelled and removed, so the callback must not
    // outlive it.
    service<GamesService>().signInWith({name->text(), secret->text()}, whileAlive([this] { refusal->show(); }));
}

void SignInSheet::cancel() {
    service<GamesService>().cancelSignIn();
}

void PassCard::describe(Description<PassCard>& type) {
    type.field("name", &PassCard::name).required();
    type.field("secret", &PassCard::secret).required();
}

void PassCard::onEnable() {
    // Without a remembered pass both labels show a dash.
    const auto pass = service<GamesService>().rememberedPass().value_or(GamesService::Pass{"-", "-"});
    name->setText(pass.name);
    secret->setText(pass.secret);
}

void PassCard::onDisable() {
    // The secret does not stay in the label of a disabled card.
    secret->setText("");
}

}  // namespace korvane
