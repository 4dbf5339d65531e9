/*
 * Sells single copies of the card on offer and saves the sales in two stages. A purchase changes
 * the balance, the card count and the local preferences at once, then lengthens a wait kept in
 * KeptState. The offers count that wait down together, and the first to see it end uploads for all
 * of them; disabling an offer or quitting uploads early. ResetMe restocks the offer and asks the
 * backend for its next card.
 */
#include "collection/shop/offer.h"

#include "account/account.h"
#include "account/backend_form.h"
#include "account/kept_state.h"
#include "account/language.h"
#include "collection/cards/card_count.h"
#include "collection/cards_page.h"
#include "collection/shop_page.h"
#include "collection/widgets/count_down.h"
#include "engine/audio/audio.h"
#include "engine/scene/description.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "platform/preferences.h"

namespace korvane {
namespace {

constexpr Color soldOutTint{0.5F, 0.5F, 0.5F};
// The offers share one wait before an upload, so that a run of purchases is saved once.
constexpr float waitPerPurchase = 0.3F;
constexpr float waitPerFrame = 0.01F;

}  // namespace

void cardBuy::describe(Description<cardBuy>& type) {
    type.field("number", &cardBuy::number).required();
    type.field("basePrice", &cardBuy::basePrice).required();
    type.field("limit", &cardBuy::limit).required();
    type.field("defaultLimit", &cardBuy::defaultLimit).required();
    type.field("ca", &cardBuy::ca).required();
    type.field("nocoinMsg", &cardBuy::nocoinMsg).required();
    type.field("price", &cardBuy::price).required();
    type.field("limitText", &cardBuy::limitText).required();
    type.field("remainingText", &cardBuy::remainingText).required();
    type.field("button", &cardBuy::button).required();
    type.field("cardImage", &cardBuy::cardImage).required();
    type.field("coinSound", &cardBuy::coinSound);
    type.state("boughtCard", &cardBuy::boughtCard);
    type.state("cardPrice", &cardBuy::cardPrice);
    type.method("buyCard", &cardBuy::buyCard);
    type.method("ResetMe", &cardBuy::ResetMe);
}

void cardBuy::buyCard() {
    if (!gm->recordApplied) return;
    // The counter is checked before the coins, so a sold-out offer never complains of the balance.
    if (boughtCard >= limit) return disableButton();
    get<Speaker>()->playOnce(coinSound);
    if (gm->Coins < cardPrice) return complainOfCoins();

    gm->Coins -= cardPrice;
    gm->showBalances();
    // Kept locally at once, because the upload comes only after the wait.
    service<LocalBalances>().setInteger(LocalBalances::coins, gm->Coins);
    gm->topic<CardsPage>().creditCard(ca->cardNm, 1);
    // The counter is raised before it is stored, and showTerms() then prices the next copy from
    // it.
    service<Preferences>().setInteger(counterKey(), ++boughtCard);
    showTerms();

    KeptState& state = KeptState::Instance(app());
    state.crRunning = true;
    state.seconds += waitPerPurchase;
}

void cardBuy::disableButton() {
    cardImage->color = soldOutTint;
    button->interactable = false;
    limitText->setText(inLanguage(app(), "Out of Stock", "Agotada"));
}

void cardBuy::unsetMe() {
    restock(0);
}

void cardBuy::ResetMe() {
    limit = defaultLimit;
    restock(1);
    start(iReload());
}

void cardBuy::onStart() {
    gm = Account::of(scene());
    const auto& preferences = service<Preferences>();
    // Without a stored counter the count begins at 1, as it does after ResetMe.
    boughtCard = preferences.has(counterKey()) ? preferences.integer(counterKey()) : 1;
    showTerms();
    if (boughtCard >= limit) disableButton();
}

void cardBuy::onFrame() {
    KeptState& state = KeptState::Instance(app());
    if (!state.crRunning) return;
    state.seconds -= waitPerFrame;
    if (state.seconds <= 0) sendMe();
}

const std::string& cardBuy::counterKey() const {
    // Offer 1 uses the first counter's name, hence the minus 1.
    return gm->strings(rules::field::firstPurchaseCounter + number - 1);
}

void cardBuy::restock(int counter) {
    service<Preferences>().remove(counterKey());
    boughtCard = counter;
    cardImage->color = {};
    button->interactable = true;
    limitText->setText("");
    showTerms();
}

void cardBuy::showTerms() {
    // With a base price of 100 and a limit of 5, counters 0 and 1 both cost 100, 3 costs 300, and
    // 5 or more stays at 500. The limit must be at least 1, or the bounds of the clamp would be
    // out of order.
    cardPrice = std::clamp(boughtCard, 1, limit) * basePrice;
    price->setText(std::to_string(cardPrice));
    remainingText->setText(std::to_string(std::max(limit - boughtCard, 0)));
}

void cardBuy::complainOfCoins() const {
    nocoinMsg->show();
    nocoinMsg->getInChildren<Label>()->setText(
        inLanguage(app(), "Not enough coins, please buy using gems", "No tienes suficientes monedas"));
}

void cardBuy::sendMe() {
    const Ref<KeptState> state = app().singleton<KeptState>();
    // Clearing the flag in the same step lets one offer upload and makes the others find nothing
    // to do, even when all are disabled together.
    if (gm && state && std::exchange(state->crRunning, false)) gm->updateQty();
}

Routine cardBuy::iReload() {
    const Request request = BackendForm(app(), gm->hash, gm->tempName).post(gm->addresses.uReload);
    co_await request;

    const auto ar = split(trim(request.text()), ',');
    // The answer lists the seconds left, then the cards: from "5400,a,b,c" offer 2 takes b. An
    // answer that is too short or names an unknown card changes neither the card nor the timer.
    if (std::ssize(ar) <= number || !gm->catalogue().indexOf(ar[number])) co_return;
    ca->setCard(ar[number]);
    if (const auto secondsLeft = parseFloat(ar[0])) gm->topic<ShopPage>().nextCardsIn->startTimer(*secondsLeft);
}

}  // namespace korvane
