#pragma once

#include <array>

#include "collection/cards/collection_card.h"

namespace korvane {

/// The deck editor: a card of the collection is chosen, and swaps places with the card of the slot that is tapped next.
class card_Assigner final : public Component {
public:
    static constexpr std::size_t slots = 8;

    static void describe(Description<card_Assigner>& type);
    static card_Assigner& of(const Scene& scene);

    void assignCard(Ref<Object> cardObject);
    /// Makes the slots take that card, without showing that they wait for it.
    void assignMe(Ref<Object> card);
    void cancelAssign();
    /// Stores the deck.
    void updateCards();

    bool changing = false;  ///< From the choice of a card until it is placed or forgotten.

private:
    void onFrame() override;
    void place(Object& card, std::size_t slot);

    std::array<Ref<Button>, slots> deck_card;
    std::array<Ref<Object>, slots> deck_card_frame;  ///< They light up and rock while a card waits.
    Ref<Object> cardToAssign;
};

/// A slot of the deck.
class card_btnDisabler final : public CardPlace {
public:
    static void describe(Description<card_btnDisabler>& type);

    /// Opens the info panel for its card, unless another card waits for a slot.
    void InfoManagerEnable();

private:
    bool inDeck() const override { return true; }
};

/// Closes the buttons that a card has opened, and forgets the card that was chosen.
class closeTwoButtons final : public Component {
public:
    static void describe(Description<closeTwoButtons>& type);

    void closeThisThat();
};

}  // namespace korvane
