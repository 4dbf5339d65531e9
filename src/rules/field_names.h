#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/data.h"
#include "rules/catalogue.h"

/// Indices into the table that `buildFieldNames` makes.
namespace korvane::rules::field {

constexpr int requestKey = 0;
constexpr int playerName = 1;
constexpr int clanName = 2;
constexpr int clanSlogan = 3;
constexpr int clanType = 4;
constexpr int trophies = 5;
constexpr int clanLocation = 6;
constexpr int clanBadge = 7;
constexpr int crowns = 8;
constexpr int coins = 9;
constexpr int playerLevel = 10;
constexpr int gems = 11;
constexpr int firstChestSlot = 12;  ///< Slots A to D.
constexpr int unlockingSlot = 16;
constexpr int unlockingState = 17;
constexpr int chestKind = 18;
constexpr int chestSaveGems = 19;
constexpr int distinctCards = 152;
constexpr int freeChestTaken = 153;
constexpr int experience = 154;
constexpr int displayName = 155;
constexpr int requestKind = 156;
constexpr int requestedCard = 157;

// These hold identifiers of the games service, not field names.
constexpr int teamPlayerAchievement = 168;
constexpr int twentyCardsAchievement = 169;
constexpr int fortyCardsAchievement = 170;
constexpr int secondArenaAchievement = 171;
constexpr int sixthArenaAchievement = 172;
constexpr int trophyLeaderboard = 173;

/// The preference keys of the three shop offers' purchase counters, "boughtCard1" to "boughtCard3".
constexpr int firstPurchaseCounter = 174;

constexpr int count = 180;

/// A card's key is also the field name of its count.
int cardKey(int card);
int cardLevel(int card);
/// Nine cards send no found flag.
std::optional<int> cardFound(int card);

}  // namespace korvane::rules::field

namespace korvane::rules {

/// The names that the game and the backend use in their forms, from the catalogue and settings.yaml.
std::vector<std::string> buildFieldNames(const Catalogue& catalogue, const Data& settings);

}  // namespace korvane::rules
