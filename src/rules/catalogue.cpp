/*
 * Turns the card and deck tables into an array of cards and a map from key to index, and refuses
 * tables that break the rules checked here. The constructor reads the cards first and then checks
 * the default deck against them, so a finished catalogue has a reserve for exactly the cards
 * outside that deck. A card's index is its position in the table. Player records and field names
 * are laid out by that index, so moving an entry changes what existing records mean.
 */
#include "rules/catalogue.h"

#include <algorithm>

#include <fmt/format.h>

#include "rules/progression.h"

namespace korvane::rules {
namespace {

Card readCard(const std::string& key, const Data& entry) {
    const auto rarity = parseRarity(entry["rarity"].text());
    // The dereference below relies on `fail` not returning.
    if (!rarity) entry["rarity"].fail("expected common, rare, epic or legendary");

    Card card{.key = key, .rarity = *rarity, .inFreeChest = entry.truthOr("freeChest", false)};
    if (const Data* reserve = entry.find("reserve")) card.reserve = reserve->integer();
    return card;
}

float largestHitOf(const Data& entry, Rarity rarity) {
    const Data* stats = entry.find("stats");
    if (!stats) return 0;
    // The steps add up: base 100, step 10 and highest level 5 give 100 + 0 + 10 + 20 + 30 + 40 =
    // 200. A missing stat counts as 0.
    const auto atHighest = [&](std::string_view base, std::string_view step) {
        return cardLevelScaling(stats->numberOr(base, 0), stats->numberOr(step, 0), highestCardLevel(rarity));
    };
    return std::max(atHighest("damage", "damageStep"), atHighest("towerDamage", "towerDamageStep"));
}

}  // namespace

Catalogue::Catalogue(const Data& cardTable, const Data& deckTable) {
    const auto entries = cardTable.entries();
    if (entries.size() != cardCount) cardTable.fail(fmt::format("records and saves hold exactly {} cards", cardCount));
    for (int index = 0; index < cardCount; ++index) {
        const auto& [key, entry] = entries[index];
        byIndex[index] = readCard(key, entry);
        indices[key] = index;
        // Needs the rarity just read, since that decides the highest level.
        mostDamage = std::max(mostDamage, largestHitOf(entry, byIndex[index].rarity));
    }
    // Looks keys up in `indices` and walks `byIndex`, so it has to follow the loop.
    readDefaultDeck(deckTable["default"]);
}

void Catalogue::readDefaultDeck(const Data& list) {
    const auto& keys = list.items();
    if (keys.size() != firstDeck.size()) list.fail(fmt::format("a deck holds {} cards", deckSize));
    for (std::size_t slot = 0; slot < firstDeck.size(); ++slot) {
        const std::string& key = keys[slot].text();
        if (!indexOf(key)) keys[slot].fail(fmt::format("there is no card '{}'", key));
        // At this point `firstDeck` holds the keys of the earlier slots, so a match is a repeat.
        if (std::ranges::count(firstDeck, key) > 0) keys[slot].fail(fmt::format("'{}' is twice in the deck", key));
        firstDeck[slot] = key;
    }
    // The collection has a place for every card but those that begin in the deck.
    for (const Card& card : byIndex) {
        const bool inDeck = std::ranges::count(firstDeck, card.key) > 0;
        // Equal means wrong in both cases: a reserve inside the deck, or none outside it.
        if (card.reserve.has_value() == inDeck) {
            list.fail(inDeck ? fmt::format("'{}' begins in the deck, so it may have no reserve", card.key)
                             : fmt::format("'{}' needs a reserve, since it is not in the deck", card.key));
        }
    }
}

Catalogue Catalogue::load(const Path& content) {
    return Catalogue(Data::load(content / "tables/cards.yaml"), Data::load(content / "tables/decks.yaml"));
}

std::optional<int> Catalogue::indexOf(std::string_view key) const {
    const auto found = indices.find(key);
    return found == indices.end() ? std::nullopt : std::optional(found->second);
}

Rarity Catalogue::rarityOf(std::string_view key) const {
    const auto index = indexOf(key);
    return index ? byIndex[*index].rarity : Rarity::Common;
}

// Ascending by index, and empty if no card has the rarity.
std::vector<int> Catalogue::indicesOf(Rarity rarity) const {
    std::vector<int> matches;
    for (int index = 0; index < cardCount; ++index) {
        if (byIndex[index].rarity == rarity) matches.push_back(index);
    }
    return matches;
}

}  // namespace korvane::rules
