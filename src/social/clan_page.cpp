/*
 * Runs the moving parts of the clan pages. `ClanHome` shows the clan's name and fires its two
 * events, `Chooser` turns a ring of options, and `btnEnable` unlocks a button by the player's
 * coins.
 */
#include "social/clan_page.h"

#include "account/account.h"
#include "account/language.h"
#include "engine/scene/description.h"
#include "engine/scene/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "rules/clans.h"

namespace korvane {

void ClanHome::describe(Description<ClanHome>& type) {
    type.field("title", &ClanHome::title).required();
    type.field("onEntered", &ClanHome::onEntered);
    type.field("onFirstSeen", &ClanHome::onFirstSeen);
}

void ClanHome::onEnable() {
    title->setText(Account::of(scene()).playerEntries.clanName);
    seen = false;
    onEntered();
}

// Fires `onFirstSeen` once per enabling, on the first frame where the object's x lies between 0
// and the screen's width, both included.
void ClanHome::onFrame() {
    const float middle = object().position().x;
    if (seen || middle < 0 || middle > service<Screen>().size.x) return;
    seen = true;
    onFirstSeen();
}

void Chooser::describe(Description<Chooser>& type) {
    type.field("options", &Chooser::options).required();
    type.field("pictures", &Chooser::pictures);
    type.field("label", &Chooser::label).required();
    type.field("picture", &Chooser::picture);
    type.method("step", &Chooser::step);
}

// Adding `count` keeps a step back from going negative: with 4 options, -1 from 0 gives (0 - 1 +
// 4) % 4 = 3. This holds for steps down to -`count`.
void Chooser::step(int by) {
    const int count = static_cast<int>(options.size());
    current = (current + by + count) % count;
    label->setText(picture ? options[current] : tableText(app(), options[current]));
    if (picture) picture->setSprite(pictures.at(current));
}

void btnEnable::describe(Description<btnEnable>& type) {
    type.field("button", &btnEnable::button).required();
}

void btnEnable::onLateFrame() {
    if (Account::of(scene()).Coins >= rules::clanCreationCoins) button->interactable = true;
}

}  // namespace korvane
