/*
 * Runs the swap between the collection and the eight deck slots. `assignCard` arms a click
 * listener on each slot and rocks the frames, and the next tap on a slot calls `place`, which
 * disarms them, exchanges the two cards and stores the deck. `changing` is shared with the slots,
 * which do not open the info panel while it is set. `closeThisThat` drops the choice without
 * placing anything.
 */
#include "collection/cards/deck_editor.h"

#include "account/account.h"
#include "collection/cards/info_panel.h"
#include "engine/scene/description.h"
#include "engine/ui/button.h"

namespace korvane {
namespace {

constexpr float rockingDegrees = 2.5F;
constexpr double rockingRate = 16;  ///< Radians a second.

}  // namespace

void card_Assigner::describe(Description<card_Assigner>& type) {
    type.field("deck_card", &card_Assigner::deck_card).required();
    type.field("deck_card_frame", &card_Assigner::deck_card_frame).required();
    type.state("cardToAssign", &card_Assigner::cardToAssign);
    type.state("changing", &card_Assigner::changing);
    type.method("assignCard", &card_Assigner::assignCard);
    type.method("assignMe", &card_Assigner::assignMe);
}

card_Assigner& card_Assigner::of(const Scene& scene) {
    return *scene.find<card_Assigner>("card_Assigner");
}

void card_Assigner::assignCard(Ref<Object> cardObject) {
    // Removes the listeners of a card chosen earlier. Otherwise one tap would place both cards.
    cancelAssign();
    cardToAssign = cardObject;
    assignMe(cardObject);
    for (const auto& frame : deck_card_frame) frame->show();
    changing = true;
}

void card_Assigner::assignMe(Ref<Object> card) {
    for (std::size_t slot = 0; slot < slots; ++slot) {
        // The listener keeps its own copy of `card` and `slot`, so it does not depend on
        // `cardToAssign`, which `cancelAssign` has cleared by the time the card is placed.
        deck_card[slot]->onClick.listen(*this, [this, card, slot] { place(*card, slot); });
    }
}

void card_Assigner::cancelAssign() {
    for (const auto& button : deck_card) button->onClick.clearListeners();
    for (const auto& frame : deck_card_frame) {
        // Straightens the frame, which may have been stopped in mid-swing.
        frame->setLocalRotation(euler(Vec3(0)));
        frame->hide();
    }
    cardToAssign = nullptr;
    changing = false;
}

void card_Assigner::updateCards() {
    start(Account::of(scene()).updateCards());
}

void card_Assigner::onFrame() {
    if (!changing) return;
    // Swings between -2.5 and 2.5 degrees. At 16 radians a second a full swing takes 2π / 16,
    // about 0.39 seconds.
    const float angle = rockingDegrees * static_cast<float>(std::sin(clock().now() * rockingRate));
    for (const auto& frame : deck_card_frame) frame->setLocalRotation(euler({0, 0, angle}));
}

void card_Assigner::place(Object& card, std::size_t slot) {
    cancelAssign();
    IMyInterface& chosen = *card.get<IMyInterface>();
    chosen.closeBtns();
    // Must come before the displaced card is taken in below, or it would wipe the holder's record
    // of that card.
    chosen.reserveNuller();

    CardPlace& target = *deck_card[slot]->get<CardPlace>();
    // The displaced card goes to the holder that the chosen card came from. If the slot was empty,
    // that holder stays empty.
    if (target.card_Slot) chosen.getPanel()->get<CardPlace>()->take(*target.card_Slot);
    target.take(card);
    // The controller's deck has to name the new card before `updateCards` starts storing it.
    Account::of(scene()).playerCards[slot] = card;
    updateCards();
}

void card_btnDisabler::describe(Description<card_btnDisabler>& type) {
    type.base<CardPlace>();
    type.method("InfoManagerEnable", &card_btnDisabler::InfoManagerEnable);
}

void card_btnDisabler::InfoManagerEnable() {
    if (card_Slot && !card_Assigner::of(scene()).changing) card_InfoManager::of(scene()).open(card_Slot);
}

void closeTwoButtons::describe(Description<closeTwoButtons>& type) {
    type.method("closeThisThat", &closeTwoButtons::closeThisThat);
}

void closeTwoButtons::closeThisThat() {
    for (const auto& popUp : scene().findAllByTag("closeme")) popUp->hide();
    card_Assigner::of(scene()).cancelAssign();
}

}  // namespace korvane
