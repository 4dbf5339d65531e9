#pragma once

#include <array>
#include <string>

#include "account/account.h"
#include "engine/scene/component.h"
#include "rules/catalogue.h"

namespace korvane {

/// The controller's cards page: the collection, with a count widget on each card, and the deck editor's slots. It
/// lives as long as its controller.
class CardsPage final {
public:
    static void describe(Description<CardsPage>& type);
    static CardsPage& of(const Scene& scene) { return Account::of(scene).topic<CardsPage>(); }

    explicit CardsPage(Account& controller) : controller(controller) { controller.hold(*this); }

    /// A step of the login: binds each card's count widget, and lets the found cards be pressed.
    void showCollection();
    /// After a change to its copies or level: binds anew every count widget that shows it.
    void showCard(const std::string& cardName);
    /// Adds copies to the collection, where the card now counts as found. Saving is up to the caller.
    void creditCard(const std::string& cardName, int copies);
    /// A step of the deck load: moves a saved card into its slot.
    void placeInDeck(Object& card, int slot);

    rules::PerCard<Ref<Object>> mydeckCards;  ///< The collection's cards, wherever they sit.
    std::array<Ref<Object>, 8> deckCard;      ///< The deck's slots.

private:
    Account& controller;
};

}  // namespace korvane
