/*
 * Lays out the table of names that the forms use. The functions in `field` compute where a card's
 * key, level and found flag stand, and `buildFieldNames` writes through those same functions, so
 * writer and users of the table agree on each position. Fixed names come from this code, card
 * names from the catalogue, and service identifiers from the settings.
 */
#include "rules/field_names.h"

#include <algorithm>

namespace korvane::rules {
namespace {

// The first cards have their keys, levels and found flags in three blocks. Each later card has its three side by side.
constexpr int cardsInBlocks = 47;
// The blocks touch: keys take 20 to 66, levels 67 to 113, and the 38 found flags 114 to 151, just
// before `distinctCards`. Resizing one would run into the next.
constexpr int keyBlock = 20;
constexpr int levelBlock = 67;
constexpr int foundBlock = 114;
// Each number is the key's index, with the level and found flag in the two after it. The last card
// starts at 177 because 168 to 176 hold the identifiers and purchase counters.
constexpr int laterCards[] = {159, 162, 165, 177};
// Must stay ascending, since `cardFound` searches it by halves.
constexpr int cardsWithoutFoundFlag[] = {2, 3, 6, 12, 13, 16, 25, 34, 41};

constexpr std::pair<int, std::string_view> fixedNames[] = {
    {field::requestKey, "key"},
    {field::playerName, "player"},
    {field::clanName, "clan"},
    {field::clanSlogan, "slogan"},
    {field::clanType, "clanType"},
    {field::trophies, "trophies"},
    {field::clanLocation, "location"},
    {field::clanBadge, "badge"},
    {field::crowns, "crowns"},
    {field::coins, "coins"},
    {field::playerLevel, "level"},
    {field::gems, "gems"},
    {field::firstChestSlot, "chestA"},
    {field::firstChestSlot + 1, "chestB"},
    {field::firstChestSlot + 2, "chestC"},
    {field::firstChestSlot + 3, "chestD"},
    {field::unlockingSlot, "unlockingSlot"},
    {field::unlockingState, "unlocking"},
    {field::chestKind, "chestKind"},
    {field::chestSaveGems, "gemsLeft"},
    {field::distinctCards, "distinctCards"},
    {field::freeChestTaken, "freeChestTaken"},
    {field::experience, "experience"},
    {field::displayName, "alias"},
    {field::requestKind, "requestKind"},
    {field::requestedCard, "requestedCard"},
    {field::firstPurchaseCounter, "boughtCard1"},
    {field::firstPurchaseCounter + 1, "boughtCard2"},
    {field::firstPurchaseCounter + 2, "boughtCard3"},
};

// The words are keys under "achievements" in the settings; the text found there is what goes into
// the table.
constexpr std::pair<int, std::string_view> achievementSettings[] = {
    {field::teamPlayerAchievement, "teamPlayer"}, {field::twentyCardsAchievement, "twentyCards"},
    {field::fortyCardsAchievement, "fortyCards"}, {field::secondArenaAchievement, "secondArena"},
    {field::sixthArenaAchievement, "sixthArena"},
};

}  // namespace

// `card` must be from 0 to `cardCount` - 1, as nothing checks it here. Card 48 is the second later
// card, so its key is at 162, its level at 163 and its flag at 164.
int field::cardKey(int card) {
    return card < cardsInBlocks ? keyBlock + card : laterCards[card - cardsInBlocks];
}

int field::cardLevel(int card) {
    return card < cardsInBlocks ? levelBlock + card : cardKey(card) + 1;
}

std::optional<int> field::cardFound(int card) {
    if (card >= cardsInBlocks) return cardKey(card) + 2;
    if (std::ranges::binary_search(cardsWithoutFoundFlag, card)) return std::nullopt;
    // Cards without a flag leave no gap, so later ones move down. Card 4 has two such cards before
    // it, 2 and 3, and its flag is at 114 + 4 - 2 = 116.
    const auto skipped = std::ranges::count_if(cardsWithoutFoundFlag, [card](int other) { return other < card; });
    return foundBlock + card - static_cast<int>(skipped);
}

std::vector<std::string> buildFieldNames(const Catalogue& catalogue, const Data& settings) {
    // Index 158 gets no name and stays empty.
    std::vector<std::string> names(field::count);
    for (const auto& [index, name] : fixedNames) names[index] = name;
    for (const auto& [index, setting] : achievementSettings) names[index] = settings["achievements"][setting].text();
    names[field::trophyLeaderboard] = settings["leaderboard"].text();

    for (int card = 0; card < cardCount; ++card) {
        const std::string& key = catalogue[card].key;
        names[field::cardKey(card)] = key;
        names[field::cardLevel(card)] = key + "Level";
        if (const auto found = field::cardFound(card)) names[*found] = key + "Found";
    }
    return names;
}

}  // namespace korvane::rules
