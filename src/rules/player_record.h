#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "rules/catalogue.h"

/// Where each value stands among the comma-separated fields of a player record. The login token comes last.
namespace korvane::rules::record {

constexpr int freeChestReady = 0;
constexpr int freeChestSeconds = 1;
constexpr int shopSeconds = 2;
constexpr int firstShopOffer = 3;
constexpr int name = 7;
constexpr int trophies = 8;
constexpr int wins = 9;
constexpr int favouriteCard = 10;
constexpr int clanTag = 11;
constexpr int highestTrophies = 13;
constexpr int clanBadge = 22;
constexpr int clanName = 23;
constexpr int level = 26;
constexpr int experience = 27;
constexpr int crowns = 28;
constexpr int coins = 29;
constexpr int gems = 30;
constexpr int arena = 31;
constexpr int firstCardLevel = 49;
constexpr int firstCardCount = 106;
constexpr int firstChest = 159;
constexpr int chestUnlocking = 163;
constexpr int unlockingSlot = 165;
constexpr int unlockSeconds = 169;
constexpr int shopRenewed = 170;
constexpr int firstCardFound = 173;
constexpr int requestableCommons = 234;
constexpr int requestableRares = 235;
constexpr int fewestFields = 237;

}  // namespace korvane::rules::record

namespace korvane::rules {

/// The answer to a login that the backend does not grant.
constexpr std::string_view loginRefusal = "0x000";

/// All that a login tells the game about its player.
struct PlayerRecord {
    std::string name;
    int level = 1;
    int experience = 0;
    int coins = 0;
    int gems = 0;

    int trophies = 0;
    int highestTrophies = 0;
    int arena = 1;
    int wins = 0;
    float crowns = 0;  ///< Toward the crown chest.

    PerCard<CardHolding> cards;
    std::string favouriteCard;  ///< A card key.

    std::array<std::string, 4> chests;  ///< The kind in each slot, "" for none.
    bool chestUnlocking = false;
    std::string unlockingSlot;  ///< One of `chestSlotNames`, or "".
    float unlockSeconds = 0;
    bool freeChestReady = false;
    float freeChestSeconds = 0;

    std::array<std::string, 3> shopOffers;  ///< Card keys: a common, a rare and an epic one.
    float shopSeconds = 0;
    bool shopRenewed = false;  ///< The offers are new to the player, so no purchase counts against them.

    std::string clanName;  ///< "" outside a clan.
    std::string clanTag;
    int clanBadge = 0;  ///< From 1; 0 outside a clan.
    std::vector<std::string> requestableCommons;
    std::vector<std::string> requestableRares;

    std::string loginToken;  ///< A credential: never log or show it.

    bool operator==(const PlayerRecord&) const = default;
    std::string format() const;
};

/// Reads a whole record or none. The reason of a failure never quotes the reply.
Result<PlayerRecord> parsePlayerRecord(std::string_view reply);

}  // namespace korvane::rules
