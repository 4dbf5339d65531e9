/*
 * Lets a player ask the clan for a card and shows such requests in the chat list. requestManager
 * fills a picker from the player's record; a click posts the request to the backend, remembers the
 * card, starts announce() to tell the clan once the post succeeds, and closes the picker. On the
 * receiving side, requestEntry takes sender and card from the ChatTextEntry beside it, then
 * refreshes its progress and its button every late frame until enough copies have arrived.
 */
#include "social/card_requests.h"

#include <set>

#include "account/account.h"
#include "account/backend_form.h"
#include "account/language.h"
#include "account/preference_keys.h"
#include "collection/cards/card_count.h"
#include "collection/cards/collection_card.h"
#include "engine/scene/description.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "platform/preferences.h"
#include "social/chat/chat_input.h"
#include "social/chat/clan_chat.h"
#include "social/donations.h"

namespace korvane {
namespace {

// Holds every card asked for since the start, while the preference keeps just the latest. After
// asking for "a" and then "b", hasRequested() is true for both; in the next run only "b" still
// counts, from the preference.
struct RequestedCards final : Service {
    std::set<std::string> keys;
};

/// Only a request that the backend has can take donations, so only such a one goes to the clan: the others would cost
/// whoever gave to them.
Routine announce(Request request, Ref<chatinputc> chat, std::string line) {
    // The parameters are taken by value, since the coroutine goes on after sendRequest() has
    // returned. The chat may be gone by the time the answer comes, hence the check on it below.
    co_await request;
    if (!request.failed() && chat) chat->sendMsg(line);
}

}  // namespace

bool hasRequested(Application& app, const std::string& card) {
    return app.service<RequestedCards>().keys.contains(card) ||
           app.service<Preferences>().text(preference::cardRequested) == card;
}

void requestManager::describe(Description<requestManager>& type) {
    type.field("parent", &requestManager::parent).required();
    type.field("request_Div", &requestManager::request_Div).required();
    type.field("cardTemplate", &requestManager::cardTemplate).required();
    type.field("_uUpdateDonations", &requestManager::_uUpdateDonations).required();
    type.field("hash", &requestManager::hash).required();
    type.method("clean", &requestManager::clean);
}

void requestManager::onEnable() {
    // Enabling the picker again rebuilds it from the current record, so cards left from the last
    // time must go first or they would appear twice.
    for (const auto& card : parent->children()) card->remove();
    const rules::PlayerRecord& record = Account::of(scene()).playerEntries;
    for (const std::string& key : record.requestableCommons) addCard(key);
    for (const std::string& key : record.requestableRares) addCard(key);
}

void requestManager::addCard(const std::string& key) {
    const Account& gm = Account::of(scene());
    const auto prepare = [&](Object& card) {
        card.setName("request_" + key);
        // sendRequest() reads this key back from the clicked card, so it must be the card's key
        // and not its displayed title.
        card.get<card_Generic>()->_cardName = key;
        card.get<card_Generic>()->_rarity = gm.getCardRarity(key);
    };
    const Ref<Object> card = scene().create(cardTemplate, {.parent = parent, .prepare = prepare});
    card->getInChildren<cardAmount>()->setCard(key);
    card->get<Button>()->onClick.listen(*this, [this, card] { sendRequest(*card); });
}

void requestManager::sendRequest(const Object& go) {
    const card_Generic& card = *go.get<card_Generic>();
    Request request = exec(card._cardName);
    service<Preferences>().setText(preference::cardRequested, card._cardName);
    service<RequestedCards>().keys.insert(card._cardName);
    // The picker goes at once, and that would end a routine of its own.
    Account::of(scene()).start(
        announce(std::move(request), chatinputc::of(scene()), card.text->text() + "," + card._cardName));
    // Comes last because it removes the picker's cards, `go` among them, and `card` refers to a
    // component of `go`.
    clean();
}

// Returns the request without waiting for it; announce() awaits the answer and checks for failure.
Request requestManager::exec(const std::string& cardRequested) const {
    return BackendForm(app(), hash, service<Preferences>().text(preference::playerName))
        .add(rules::field::requestKind, "request")
        .add(rules::field::requestedCard, cardRequested)
        .post(_uUpdateDonations);
}

void requestManager::clean() {
    for (const auto& card : parent->children()) card->remove();
    request_Div->hide();
}

void requestEntry::describe(Description<requestEntry>& type) {
    type.field("_nameText", &requestEntry::_nameText).required();
    type.field("cardImage", &requestEntry::cardImage).required();
    type.field("cardTitle", &requestEntry::cardTitle).required();
    type.field("rareFrame", &requestEntry::rareFrame).required();
    type.field("slider", &requestEntry::slider).required();
    type.field("cardReceived", &requestEntry::cardReceived).required();
    type.field("cardReceivedMax", &requestEntry::cardReceivedMax).required();
    type.field("cardAvailable", &requestEntry::cardAvailable).required();
    type.field("button", &requestEntry::button).required();
    type.field("Rare", &requestEntry::Rare).required();
    type.field("caseRare", &requestEntry::caseRare).required();
    type.field("caseCommon", &requestEntry::caseCommon).required();
    type.state("cardHas", &requestEntry::cardHas);
    type.state("cardMax", &requestEntry::cardMax);
}

void requestEntry::onStart() {
    const Account& gm = Account::of(scene());
    // The chat panel fills these in while it prepares the entry. A line "Ann,Knight,knight" gives
    // the sender "Ann" and the card "knight", its third part.
    cardName = get<ChatTextEntry>()->card;
    _name = get<ChatTextEntry>()->sender;
    // The name is built from the card alone, so requests of two players for the same card share
    // it.
    object().setName(nameFor(cardName));
    const bool isRare = gm.getCardRarity(cardName) == Rare;
    cardMax = isRare ? caseRare : caseCommon;
    rareFrame->setShown(isRare);
    cardImage->setSprite(gm.cardImages.at(gm.getCardIndex(cardName)));
    cardTitle->setText(tableText(app(), "clanAsksFor") + " " + tableText(app(), cardName + "Name"));
    _nameText->setText(_name);
}

void requestEntry::onLateFrame() {
    // Relies on onStart() having set cardMax: at 0 the entry would remove itself at once. Leaving
    // here also keeps the division below from a zero cardMax.
    if (cardHas >= cardMax) return object().remove();
    const Account& gm = Account::of(scene());
    // The casts come before the division, as whole numbers would give 0 until the end. With 3 of
    // 10 received, the bar is scaled to 0.3 of its width.
    slider->setLocalScale({static_cast<float>(cardHas) / static_cast<float>(cardMax), 1, 1});
    cardReceived->setText(std::to_string(cardHas));
    cardReceivedMax->setText(std::to_string(cardMax));
    cardAvailable->setText(std::to_string(gm.cardsQty[gm.getCardIndex(cardName)]));
    // Worked out anew each frame, so the button follows changes in the copies held, the copies
    // promised and the chat connection.
    button->interactable = acceptsDonation();
}

bool requestEntry::isOwn() const {
    // Ownership goes by nick, compared exactly with the one the chat panel uses.
    return _name == chatinputc::of(scene()).chatpanel->nickname;
}

bool requestEntry::acceptsDonation() const {
    const Account& gm = Account::of(scene());
    // Nobody can ask for a card that the picker leaves out, so nothing given for one would count.
    const bool requestable = gm.catalogue().rarityOf(cardName) <= rules::Rarity::Rare;
    // Promised copies are still in cardsQty, so they are taken off here. Holding 5 with 4 promised
    // leaves 1 free, which is enough only if copiesGiven is no more than 1.
    const int free = gm.cardsQty[gm.getCardIndex(cardName)] - promisedCopies(app(), cardName);
    return requestable && !isOwn() && free >= copiesGiven && chatinputc::of(scene()).chatpanel->online();
}

}  // namespace korvane
