#include "account/game_manager.h"
#include "collection/cards/card_count.h"
#include "collection/cards/collection_card.h"
#include "engine/scene/description.h"
#include "engine/ui/button.h"
#include "platform/preferences.h"

namespace korvane {

void GameManager::describeCollection(Description<GameManager>& type) {
    type.field("mydeckCards", &GameManager::mydeckCards);
    type.field("deckCard", &GameManager::deckCard);
}

void GameManager::showCollection() {
    for (int index = 0; index < rules::cardCount; ++index) {
        mydeckCards[index]->getInChildren<cardAmount>()->setCard(catalogue()[index].key);
        const auto holder = mydeckCards[index]->parent()->get<card_Reserve>();
        if (holder) holder->checkme(playerEntries.cards[index].found ? "1" : "0");
    }
}

void GameManager::showCard(const std::string& cardName) {
    for (const auto& widget : scene().findAllByType<cardAmount>()) {
        if (widget->cardNm == cardName) widget->setCard(cardName);
    }
}

void GameManager::creditCard(const std::string& cardName, int copies) {
    const int index = getCardIndex(cardName);
    cardsQty[index] += copies;
    service<Preferences>().setInteger(cardName, 1);
    if (const auto holder = mydeckCards[index]->parent()->get<card_Reserve>()) holder->checkme("1");
    showCard(cardName);
}

void GameManager::placeInDeck(Object& card, int slot) {
    CardPlace& from = *card.parent()->get<CardPlace>();
    CardPlace& to = *deckCard[slot]->get<CardPlace>();
    from.take(*to.card_Slot);
    to.take(card);
}

}  // namespace korvane
