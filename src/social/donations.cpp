/*
 * Carries card donations over the chat's whispers. `requestSender` whispers a line that names the
 * card and notes the copies as promised, without taking them. When a whisper appears in the chat
 * list, `receiveCards` sorts it: the player's own donation settles the promise and takes the
 * copies, a donation they asked for adds copies, and anything else is shown as text. The promises
 * live in one service of the application, which the free functions and both components share.
 */
#include "social/donations.h"

#include <map>

#include "account/account.h"
#include "account/language.h"
#include "collection/cards/card_count.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "platform/wire/chat_notices.h"
#include "social/card_requests.h"
#include "social/chat/chat_input.h"
#include "social/chat/chat_text_entry.h"

namespace korvane {
namespace {

struct PromisedCopies final : Service {
    std::map<std::string, int> byCard;
};

// Used both to write a donation and to recognise one, so the two sides cannot drift apart.
std::string donationLine(const std::string& card) {
    return std::string(wire::chat::donationStart) + card;
}

/// Changes the player's count of a card, never below none, shows it in the collection and saves it.
void addCopies(const Scene& scene, const std::string& card, int copies) {
    Account& gm = Account::of(scene);
    int& held = gm.cardsQty[gm.getCardIndex(card)];
    // Limits a loss to what is held: with 3 held and a change of -5, `copies` becomes -3 and the
    // count ends at 0. The widget below gets the same limited change, so the two stay in step.
    copies = std::max(copies, -held);
    held += copies;
    // The collection's object is found by the card's key. If it or its widget is absent, the
    // account's count still changes and is saved.
    const Ref<Object> collected = scene.find(card);
    if (const auto widget = collected ? collected->getInChildren<cardAmount>() : nullptr) widget->cardHas += copies;
    gm.updateQty();
}

}  // namespace

int promisedCopies(Application& app, const std::string& card) {
    const auto& promised = app.service<PromisedCopies>().byCard;
    const auto found = promised.find(card);
    return found == promised.end() ? 0 : found->second;
}

// Settles one donation. With two pending for a card, the first call leaves `copiesGiven` and the
// second erases the entry. Without a promise it does nothing.
void keepPromise(Application& app, const std::string& card) {
    auto& promised = app.service<PromisedCopies>().byCard;
    if (const auto found = promised.find(card); found != promised.end() && (found->second -= copiesGiven) <= 0) {
        promised.erase(found);
    }
}

void forgetPromises(Application& app) {
    app.service<PromisedCopies>().byCard.clear();
}

void requestSender::describe(Description<requestSender>& type) {
    type.field("parent", &requestSender::parent).required();
    type.field("texto", &requestSender::texto).required();
    type.method("sendRequest", &requestSender::sendRequest);
}

// Adds to the promise instead of setting it, so several donations of one card before the chat
// answers add up.
void requestSender::sendRequest() {
    if (!parent->acceptsDonation()) return;
    chatinputc::of(scene()).sendWhisper(fmt::format("{} {} {}", texto, parent->_name, donationLine(parent->cardName)));
    service<PromisedCopies>().byCard[parent->cardName] += copiesGiven;
}

void receiveCards::describe(Description<receiveCards>& type) {
    type.field("label", &receiveCards::label).required();
    type.field("lifespan", &receiveCards::lifespan);
}

// Needs a `ChatTextEntry` on the same object, with its fields filled in before the start.
void receiveCards::onStart() {
    using enum ChatTextEntry::Origin;
    const ChatTextEntry& entry = *get<ChatTextEntry>();
    // The whole line must match and the card must be in the catalogue; a donation phrase with
    // extra text stays an ordinary whisper.
    const bool donates =
        entry.message == donationLine(entry.card) && Account::of(scene()).catalogue().indexOf(entry.card);

    if (donates && entry.origin == Own) {
        // Made once the chat says that the donation has reached the requester.
        showDonation(inLanguage(app(), "You sent a card to ", "Enviaste una carta a ") + entry.sender);
        keepPromise(app(), entry.card);
        addCopies(scene(), entry.card, -copiesGiven);
    } else if (donates && entry.origin == Private && hasRequested(app(), entry.card)) {
        showDonation(entry.sender + inLanguage(app(), " Sent you a card", " te envió una carta"));
        credit(entry.card);
    } else {
        showWhisper(entry);
    }
}

// In the player's own whisper, `sender` names the one it went to, hence "To".
void receiveCards::showWhisper(const ChatTextEntry& entry) const {
    const auto who = entry.origin == ChatTextEntry::Origin::Own
                         ? inLanguage(app(), "To ", "Para ") + entry.sender
                         : entry.sender + inLanguage(app(), " whispers", " susurra");
    label->setText(fmt::format("<i>{}: {}</i>", literally(who), literally(entry.message)));
}

void receiveCards::showDonation(const std::string& text) const {
    label->setText(literally(text));
    object().removeAfter(lifespan);
}

// The copies are added even when no request is on show. Requests by different players for one card
// share a name, so the loop looks for the player's own and raises just the first.
void receiveCards::credit(const std::string& card) const {
    addCopies(scene(), card, copiesReceived);
    for (const auto& shown : scene().findAll(requestEntry::nameFor(card))) {
        const auto request = shown->get<requestEntry>();
        if (!request->isOwn()) continue;
        request->cardHas += copiesReceived;
        return;
    }
}

}  // namespace korvane
