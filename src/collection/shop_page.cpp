/*
 * Puts the login's shop record on the page: a card for each offer, then the time to the next ones.
 */
#include "collection/shop_page.h"

#include "account/account.h"
#include "collection/cards/card_count.h"
#include "collection/shop/offer.h"
#include "collection/widgets/count_down.h"
#include "engine/scene/description.h"

namespace korvane {

void ShopPage::describe(Description<ShopPage>& type) {
    type.field("shopCards", &ShopPage::shopCards);
    type.field("nextCardsIn", &ShopPage::nextCardsIn);
}

void ShopPage::showShop() {
    const rules::PlayerRecord& record = controller.playerEntries;
    for (std::size_t offer = 0; offer < shopCards.size(); ++offer) {
        // The offer sits on the parent of its card's object. Its purchases are forgotten only when
        // the record brings renewed offers.
        if (record.shopRenewed) shopCards[offer]->object().parent()->get<cardBuy>()->unsetMe();
        shopCards[offer]->setCard(record.shopOffers[offer]);
    }
    nextCardsIn->startTimer(record.shopSeconds);
}

}  // namespace korvane
