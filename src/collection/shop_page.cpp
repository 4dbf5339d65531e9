#include "account/game_manager.h"
#include "collection/cards/card_count.h"
#include "collection/shop/offer.h"
#include "collection/widgets/count_down.h"
#include "engine/scene/description.h"

namespace korvane {

void GameManager::describeShop(Description<GameManager>& type) {
    type.field("shopCards", &GameManager::shopCards);
    type.field("nextCardsIn", &GameManager::nextCardsIn);
}

void GameManager::showShop() {
    for (std::size_t offer = 0; offer < shopCards.size(); ++offer) {
        if (playerEntries.shopRenewed) shopCards[offer]->object().parent()->get<cardBuy>()->unsetMe();
        shopCards[offer]->setCard(playerEntries.shopOffers[offer]);
    }
    nextCardsIn->startTimer(playerEntries.shopSeconds);
}

}  // namespace korvane
