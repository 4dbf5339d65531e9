/*
 * Takes one chest slot from empty through locked and unlocking to ready, and back to empty once
 * opened. typeofChest, beingUnlocked and chestTime together make up the state, from which
 * onLateFrame picks the object to show. A tap enters through checkMe, which asks, offers gems or
 * opens. Chests records which slot is unlocking, so StartCounter and open update it before they
 * call upChest, which saves that record.
 */
#include "collection/chests/chest_slot.h"

#include "account/account.h"
#include "account/language.h"
#include "collection/chests/chest_contents.h"
#include "collection/chests/chest_reveal.h"
#include "collection/chests/chest_texts.h"
#include "collection/chests/chests.h"
#include "collection/widgets/count_down.h"
#include "engine/render/flat/sprite.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace korvane {

void chestController::describe(Description<chestController>& type) {
    type.field("counter", &chestController::counter).required();
    type.field("chestImage", &chestController::chestImage).required();
    type.field("chestImages", &chestController::chestImages).required();
    type.field("chests", &chestController::chests).required();
    type.field("openText", &chestController::openText).required();
    type.field("durationText", &chestController::durationText).required();
    type.field("messageBox", &chestController::messageBox).required();
    type.field("gemUnlock", &chestController::gemUnlock).required();
    type.field("gemUnlockNE", &chestController::gemUnlockNE).required();
    type.field("whenEmpty", &chestController::whenEmpty).required();
    type.field("whenLocked", &chestController::whenLocked).required();
    type.field("whenUnlocking", &chestController::whenUnlocking).required();
    type.field("whenReady", &chestController::whenReady).required();
    type.state("typeofChest", &chestController::typeofChest);
    type.state("beingUnlocked", &chestController::beingUnlocked);
    type.method("checkMe", &chestController::checkMe);
    type.method("StartCounter", &chestController::StartCounter);
    type.method("ClearMe", &chestController::ClearMe);
    type.method("becomeReady", &chestController::becomeReady);
}

void chestController::assignChests() {
    showKind();
    get<chestSpecial>()->calcCards();
}

void chestController::StartUP(const std::string& chestBeingUnlocked) {
    if (chestBeingUnlocked != object().name()) return;
    beingUnlocked = true;
    // With 0 seconds or less left at the login, the slot counts as ready at once and gets its open
    // text here.
    chestTime = Chests::of(scene()).chestUnlockTimer;
    counter->startTimer(chestTime);
    if (isReady()) openText->setText(inLanguage(app(), "OPEN", "ABRIR"));
}

void chestController::assignChest(std::string Chest) {
    typeofChest = std::move(Chest);
    showKind();
    Chests::of(scene()).upChest(typeofChest);
}

void chestController::checkMe() {
    if (!kind()) return;
    if (isReady()) {
        ClearMe(false);
    } else if (Chests::of(scene()).chestUnlocking == 1) {
        // While some slot is unlocking, a tap on any chest that is not ready leads to the gem
        // offer and not to the start question, which keeps a second timer from starting.
        gemUnlock->show();
    } else {
        messageBox->show();
    }
}

void chestController::StartCounter() {
    if (beingUnlocked) return;
    messageBox->hide();
    Account& gm = Account::of(scene());
    if (gm.topic<Chests>().chestUnlocking == 1 || !kind()) return;

    // Has to be read before beingUnlocked is set. From then on secondsLeft returns the counter's
    // time, and the counter has not yet been started for this chest.
    chestTime = secondsLeft();
    beingUnlocked = true;
    counter->startTimer(chestTime);
    gm.topic<Chests>().chestBeingUnlocked = object().name();
    gm.topic<Chests>().chestUnlocking = 1;
    gm.topic<Chests>().upChest(typeofChest);
}

void chestController::ClearMe(bool withgems) {
    Account& gm = Account::of(scene());
    // A chest that has become ready behind its gem panel is free.
    const int price = withgems && !isReady() ? gemsRequired : 0;
    if (gm.Gems < price) return gemUnlockNE->show();

    gemUnlock->hide();
    // The gems are checked above but taken only after this line, so a chest whose contents have
    // not arrived costs nothing: with 20 gems and a price of 12, the player still has 20 and can
    // try again.
    if (!kind() || !get<chestSpecial>()->confirmContents()) return;
    gm.Gems -= price;
    open();
}

void chestController::open() {
    Account& gm = Account::of(scene());
    // Kept before typeofChest is cleared, since the canvas is chosen by it. value() throws on an
    // empty slot, which ClearMe has ruled out.
    const rules::ChestKind opened = kind().value();

    // Only the slot that was unlocking clears the shared record. A locked chest opened with gems
    // leaves another slot's timer running.
    if (std::exchange(beingUnlocked, false)) {
        gm.topic<Chests>().chestUnlocking = 0;
        gm.topic<Chests>().chestBeingUnlocked = "";
    }
    chestTime = 0;
    counter->stopTimer();
    openText->setText("");
    typeofChest = "null";
    // The slot has no kind now, so this shows the picture of an opened chest and "0h 0m".
    showKind();

    // The canvases are indexed by the enum's value, so their order must follow rules::ChestKind.
    openChest(chests.at(static_cast<std::size_t>(opened)), rules::chestInfo(opened).canvas, *get<chestSpecial>());
    gm.topic<Chests>().upChest(typeofChest);
}

double chestController::secondsLeft() const {
    if (beingUnlocked) return counter->timeLeft;
    return kind() ? rules::chestInfo(*kind()).unlockSeconds : 0;
}

void chestController::showKind() {
    chestImage->setSprite(chestImages.at(kind() ? rules::chestInfo(*kind()).picture : rules::openedChestPicture));
    durationText->setText(hoursText(secondsLeft()));
}

void chestController::onLateFrame() {
    // Worked out anew each frame, so the other methods change only the state. isReady() implies
    // beingUnlocked, hence locked, unlocking and ready exclude one another.
    whenEmpty->setShown(!kind());
    whenLocked->setShown(kind() && !beingUnlocked);
    whenUnlocking->setShown(beingUnlocked && !isReady());
    whenReady->setShown(isReady());
}

}  // namespace korvane
