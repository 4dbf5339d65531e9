#pragma once

#include "rules/rarity.h"

namespace korvane::rules {

constexpr int mostClanMembers = 50;
constexpr int clanCreationCoins = 1000;
/// In characters. The backend turns commas and dots into blanks, since they separate its replies.
constexpr int longestClanSlogan = 80;

/// How many copies a card request asks of the clan. Only commons and rares can be asked for.
constexpr int copiesAskedFor(Rarity rarity) {
    return rarity == Rarity::Common ? 10 : 2;
}

/// A donation costs the donor more than it brings the requester.
constexpr int copiesGiven = 2;
constexpr int copiesReceived = 1;

}  // namespace korvane::rules
