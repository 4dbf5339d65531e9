#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/data.h"
#include "base/text.h"
#include "rules/rarity.h"

namespace korvane::rules {

constexpr int cardCount = 51;

/// One value for every card, by card index.
template <class T>
using PerCard = std::array<T, cardCount>;

constexpr int deckSize = 8;
/// Card keys, by deck slot.
using Deck = std::array<std::string, deckSize>;

struct Card {
    std::string key;
    Rarity rarity = Rarity::Common;
    std::optional<int> reserve;  ///< Its holder in the collection; none for a card of the default deck.
    bool inFreeChest = false;
};

/// What one player has of one card.
struct CardHolding {
    int count = 0;
    int level = 1;
    bool found = false;

    bool operator==(const CardHolding&) const = default;
};

/// The cards of tables/cards.yaml, in the order that gives each its index, and the default deck of tables/decks.yaml.
class Catalogue {
public:
    Catalogue(const Data& cardTable, const Data& deckTable);
    static Catalogue load(const Path& content = contentFolder());

    const PerCard<Card>& cards() const { return byIndex; }
    /// A new player's, and a device's that has saved no deck.
    const Deck& defaultDeck() const { return firstDeck; }
    const Card& operator[](int index) const { return byIndex.at(static_cast<std::size_t>(index)); }

    std::optional<int> indexOf(std::string_view key) const;
    /// Common for a text that is no card key.
    Rarity rarityOf(std::string_view key) const;
    std::vector<int> indicesOf(Rarity rarity) const;
    /// The most damage that one hit of any card deals, to a unit or a tower, at the highest level of that card.
    float largestHit() const { return mostDamage; }

private:
    void readDefaultDeck(const Data& list);

    PerCard<Card> byIndex;
    TextMap<int> indices;
    Deck firstDeck;
    float mostDamage = 0;
};

}  // namespace korvane::rules
