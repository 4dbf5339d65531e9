#include "collection/shop_page.h"

#include "account/game_manager.h"
#include "collection/cards/card_count.h"
#include "collection/shop/offer.h"
#include "collection/widgets/count_down.h"
#include "engine/scene/description.h"

namespace korvane {

void GameManager::describeShop(Description<GameManager>& type) {
    type.field("shopCards", &GameManager::shop, &ShopPage::shopCards);
    type.field("nextCardsIn", &GameManager::shop, &ShopPage::nextCardsIn);
}

Part<ShopPage> makeShopPage(GameManager& controller) {
    return {new ShopPage(controller), [](ShopPage* shop) { delete shop; }};
}

void GameManager::showShop() {
    shop->showShop();
}

void ShopPage::showShop() {
    const rules::PlayerRecord& record = controller.playerEntries;
    for (std::size_t offer = 0; offer < shopCards.size(); ++offer) {
        if (record.shopRenewed) shopCards[offer]->object().parent()->get<cardBuy>()->unsetMe();
        shopCards[offer]->setCard(record.shopOffers[offer]);
    }
    nextCardsIn->startTimer(record.shopSeconds);
}

}  // namespace korvane
