// The deck lives on the device, as eight card keys. The backend never sees it.
#include "account/account.h"
#include "account/kept_state.h"
#include "account/preference_keys.h"
#include "engine/scene/scene.h"
#include "platform/preferences.h"

namespace korvane {
namespace {

void takeIntoBattle(Scene& scene, std::string_view key) {
    if (const TemplateRef card = scene.templateNamed(key)) KeptState::Instance(scene.app()).card.push_back(card);
}

}  // namespace

Routine Account::loadCards() {
    co_await nextFrame;  // The deck slots take stock of their cards when they start.

    KeptState::Instance(app()).card.clear();
    for (int slot = 0; slot < std::ssize(playerCards); ++slot) {
        const std::string saved = service<Preferences>().text(preference::deckCard(slot));
        const bool isSaved = catalogue().indexOf(saved).has_value();
        const std::string_view key = isSaved ? saved : catalogue().defaultDeck()[slot];

        playerCards[slot] = scene().find(key);
        if (isSaved && playerCards[slot]) placeInDeck(*playerCards[slot], slot);
        takeIntoBattle(scene(), key);
    }
}

Routine Account::updateCards() {
    KeptState::Instance(app()).card.clear();
    for (int slot = 0; slot < std::ssize(playerCards); ++slot) {
        const std::string key = playerCards[slot] ? playerCards[slot]->name() : "";
        service<Preferences>().setText(preference::deckCard(slot), key);
        takeIntoBattle(scene(), key);
    }
    co_await nextFrame;
}

}  // namespace korvane
