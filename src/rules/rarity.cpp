/*
 * Converts a rarity to its word and back by position in one table, so the table must list its
 * words in the order of the enumerators.
 */
#include "rules/rarity.h"

#include <algorithm>
#include <array>

namespace korvane::rules {
namespace {

constexpr std::array<std::string_view, 4> words = {"common", "rare", "epic", "legendary"};

}  // namespace

std::string_view rarityWord(Rarity rarity) {
    return words[static_cast<std::size_t>(rarity)];
}

std::optional<Rarity> parseRarity(std::string_view word) {
    const auto found = std::ranges::find(words, word);
    if (found == words.end()) return std::nullopt;
    return static_cast<Rarity>(found - words.begin());
}

}  // namespace korvane::rules
