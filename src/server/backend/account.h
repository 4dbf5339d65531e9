#pragma once

#include <array>
#include <optional>
#include <string>

#include "rules/catalogue.h"
#include "rules/chests.h"
#include "server/clock.h"

namespace korvane::server {

using ChestSlots = std::array<std::optional<rules::ChestKind>, rules::chestSlotNames.size()>;
/// Card keys: a common, a rare and an epic one.
using ShopOffers = std::array<std::string, 3>;

/// What the backend keeps of one player.
struct Account {
    std::string name;
    std::string country;
    std::string activeDevice;  ///< The one that logged in last; no other may save.
    std::string tokenHash;

    int level = 1;
    int experience = 0;
    int coins = 100;
    int gems = 100;

    int trophies = 0;
    int highestTrophies = 0;
    int wins = 0;
    int crowns = 0;

    rules::PerCard<rules::CardHolding> cards;
    int donations = 0;  ///< Copies given away.
    std::string requestedCard;
    int requestReceived = 0;  ///< Copies that the clan chat has counted for the open request, never more than it asks.

    ChestSlots chests;
    std::optional<int> unlockingSlot;
    Moment unlockEndsAt;
    Moment freeChestAt;

    ShopOffers shopOffers;
    Moment shopRenewsAt;
    int deals = 0;  ///< How often something random was dealt; it seeds the next deal.

    /// The names of the last steps of saves taken, newest last, whose repeats change nothing.
    std::array<std::string, 8> recentSteps;
    int unclaimedChests = 0;  ///< Won in battles since the last login, which deals them.

    bool operator==(const Account&) const = default;

    /// A new player, who holds one copy of each card of the default deck.
    static Account open(std::string name, const rules::Catalogue& catalogue);

    /// The name in lower case.
    std::string id() const;
    void setTrophies(int count);
    /// Takes over the game's card table. A card once found stays found.
    void setCards(const rules::PerCard<rules::CardHolding>& table);
    /// The timer restarts only when another slot is unlocking than before.
    void setChests(const ChestSlots& slots, std::optional<int> unlocking, Moment now);
    /// Does nothing unless the free chest is ready: the game goes on saying that it took one.
    void takeFreeChest(Moment now);

    int cardsHeld() const;
    /// The index of the found card with the highest level, and among those the most copies.
    int favouriteCard() const;
};

}  // namespace korvane::server
