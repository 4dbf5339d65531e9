/*
 * Keeps the collection widgets and the deck's slots in step with the account. At login the whole
 * catalogue is walked by index, and the same index selects the card object, the player's entry and
 * the count of copies, so these must share one order. Later credits change a single card and find
 * its widgets by name.
 */
#include "collection/cards_page.h"

#include "account/account.h"
#include "collection/cards/card_count.h"
#include "collection/cards/collection_card.h"
#include "engine/scene/description.h"
#include "engine/ui/button.h"
#include "platform/preferences.h"

namespace korvane {

void CardsPage::describe(Description<CardsPage>& type) {
    type.field("mydeckCards", &CardsPage::mydeckCards);
    type.field("deckCard", &CardsPage::deckCard);
}

void CardsPage::showCollection() {
    for (int index = 0; index < rules::cardCount; ++index) {
        mydeckCards[index]->getInChildren<cardAmount>()->setCard(controller.catalogue()[index].key);
        // The holder belongs to the place and not to the card, so a card that sits under another
        // kind of parent has none.
        const auto holder = mydeckCards[index]->parent()->get<card_Reserve>();
        if (holder) holder->checkme(controller.playerEntries.cards[index].found ? "1" : "0");
    }
}

void CardsPage::showCard(const std::string& cardName) {
    for (const auto& widget : controller.scene().findAllByType<cardAmount>()) {
        if (widget->cardNm == cardName) widget->setCard(cardName);
    }
}

void CardsPage::creditCard(const std::string& cardName, int copies) {
    const int index = controller.getCardIndex(cardName);
    controller.cardsQty[index] += copies;
    // Stores 1 however many copies come in.
    controller.service<Preferences>().setInteger(cardName, 1);
    if (const auto holder = mydeckCards[index]->parent()->get<card_Reserve>()) holder->checkme("1");
    showCard(cardName);
}

void CardsPage::placeInDeck(Object& card, int slot) {
    CardPlace& from = *card.parent()->get<CardPlace>();
    CardPlace& to = *deckCard[slot]->get<CardPlace>();
    // A swap: the object in the target slot goes to the card's old place, then the card takes the
    // slot. Both places are looked up before either move.
    from.take(*to.card_Slot);
    to.take(card);
}

}  // namespace korvane
