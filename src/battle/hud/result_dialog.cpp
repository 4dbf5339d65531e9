/*
 * Fills and shows the dialog that ends a battle. announce writes this client's own result into it,
 * while onStart stops the account's speaker, wires the close button and calls EnableMe on both
 * clients, so that the dialog comes up on the other one as well.
 */
#include "battle/hud/result_dialog.h"

#include "account/account.h"
#include "account/language.h"
#include "battle/trainer.h"
#include "engine/audio/audio.h"
#include "engine/scene/description.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "units/contract.h"

namespace korvane {
namespace {

using Kind = winDialogue::Result::Kind;

std::string titleOf(Application& app, Kind kind) {
    if (kind == Kind::Won) return inLanguage(app, "VICTORY!", "¡VICTORIA!");
    return kind == Kind::Lost ? inLanguage(app, "DEFEAT", "DERROTA") : inLanguage(app, "DRAW", "EMPATE");
}

// Also hides the rest: a count of 2 over three children shows the first two and hides the third. A
// count above the number of children shows them all.
void showFirstChildren(const Object& row, int count) {
    for (int index = 0; index < row.childCount(); ++index) row.child(index)->setShown(index < count);
}

}  // namespace

void winDialogue::describe(Description<winDialogue>& type) {
    type.field("closeBtn", &winDialogue::closeBtn).required();
    type.field("winTittle", &winDialogue::winTittle).required();
    type.field("winName", &winDialogue::winName).required();
    type.field("amtTrophies", &winDialogue::amtTrophies).required();
    type.field("ownCrowns", &winDialogue::ownCrowns).required();
    type.field("enemyCrowns", &winDialogue::enemyCrowns).required();
    type.field("celebration", &winDialogue::celebration).required();
    type.field("fanfares", &winDialogue::fanfares);
    type.field("isTraining", &winDialogue::isTraining);
    type.method("EnableMe", &winDialogue::EnableMe).remote();
}

void winDialogue::onStart() {
    Account& gm = Account::of(scene());
    gm.get<Speaker>()->stop();
    closeBtn->onClick.listen(gm, [&gm] { gm.OnLeftRoom(); });
    view().callAll("EnableMe", view().id());
    if (isTraining) scene().find<Trainer>(names::trainer)->setEnabled(false);
}

void winDialogue::announce(const Result& result) {
    object().show();
    winTittle->setText(titleOf(app(), result.kind));
    winName->setText(result.winner);
    // A draw has no winner, so the name's parent is hidden along with it.
    winName->object().parent()->setShown(result.kind != Kind::Drawn);
    amtTrophies->setText(result.trophyChange);
    showFirstChildren(*ownCrowns, result.ownCrowns);
    showFirstChildren(*enemyCrowns, result.enemyCrowns);
    celebration->setShown(result.kind == Kind::Won);
    // The kind's value is the index: Won 0, Lost 1, Drawn 2. Reordering the enum would swap the
    // sounds, and a fourth kind would make at throw.
    service<Audio>().playOnce(fanfares.at(static_cast<std::size_t>(result.kind)));
}

}  // namespace korvane
