#pragma once

#include <optional>
#include <string_view>

namespace korvane::rules {

enum class Rarity { Common, Rare, Epic, Legendary };

/// "common", "rare", "epic" or "legendary".
std::string_view rarityWord(Rarity rarity);
std::optional<Rarity> parseRarity(std::string_view word);

}  // namespace korvane::rules
