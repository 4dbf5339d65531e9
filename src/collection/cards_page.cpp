#include "account/game_manager.h"
#include "collection/cards/card_count.h"
#include "collection/cards/collection_card.h"
#include "engine/scene/description.h"

namespace korvane {

void GameManager::describeCollection(Description<GameManager>& type) {
    type.field("mydeckCards", &GameManager::mydeckCards);
    type.field("deckCard", &GameManager::deckCard);
}

void GameManager::showCollection() {
    for (int index = 0; index < rules::cardCount; ++index) {
        showCard(catalogue()[index].key);
        const auto holder = mydeckCards[index]->parent()->get<card_Reserve>();
        if (holder) holder->checkme(playerEntries.cards[index].found ? "1" : "0");
    }
}

void GameManager::showCard(const std::string& cardName) {
    mydeckCards[getCardIndex(cardName)]->getInChildren<cardAmount>()->setCard(cardName);
    for (const auto& offered : shopCards) {
        if (offered->cardNm == cardName) offered->setCard(cardName);
    }
}

void GameManager::placeInDeck(Object& card, int slot) {
    CardPlace& from = *card.parent()->get<CardPlace>();
    CardPlace& to = *deckCard[slot]->get<CardPlace>();
    from.take(*to.card_Slot);
    to.take(card);
}

}  // namespace korvane
