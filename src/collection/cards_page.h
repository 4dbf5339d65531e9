#pragma once

#include <array>
#include <string>

#include "engine/scene/component.h"
#include "rules/catalogue.h"

namespace korvane {

class GameManager;

/// The controller's cards page: the collection, with a count widget on each card, and the deck editor's slots. It
/// lives as long as its controller.
class CardsPage final {
public:
    explicit CardsPage(GameManager& controller) : controller(controller) {}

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
    GameManager& controller;
};

}  // namespace korvane
