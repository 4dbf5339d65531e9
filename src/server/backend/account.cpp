/*
 * Opens accounts and applies the changes that touch several fields at once: the trophy record, the
 * card holdings with the donation count, and the chest slots with their timer. It works on the
 * object in memory alone, and the time comes in as an argument.
 */
#include "server/backend/account.h"

#include <algorithm>
#include <tuple>

#include "base/text.h"

namespace korvane::server {

using rules::CardHolding;
using std::chrono::seconds;

Account Account::open(std::string name, const rules::Catalogue& catalogue) {
    Account account{.name = std::move(name)};
    for (const std::string& key : catalogue.defaultDeck()) {
        account.cards[catalogue.indexOf(key).value()] = {.count = 1, .found = true};
    }
    return account;
}

std::string Account::id() const {
    return lowerCase(name);
}

void Account::setTrophies(int count) {
    trophies = count;
    highestTrophies = std::max(highestTrophies, count);
}

void Account::setCards(const rules::PerCard<CardHolding>& table) {
    constexpr std::int64_t mostDonations = 1'000'000'000;
    // Summed in 64 bits, so that large drops over many cards cannot overflow before the cap is
    // applied.
    std::int64_t given = donations;
    for (int card = 0; card < rules::cardCount; ++card) {
        const CardHolding before = cards[card];
        CardHolding& after = cards[card] = table[card];
        after.found = after.found || before.found || after.count > 0 || after.level > 1;
        // Donations travel by chat, out of the backend's sight, but only they take copies without raising the level.
        if (after.level == before.level) given += std::max(0, before.count - after.count);
    }
    donations = static_cast<int>(std::min(given, mostDonations));
}

void Account::setChests(const ChestSlots& slots, std::optional<int> unlocking, Moment now) {
    // A slot without a chest cannot be unlocking. The index must lie within `slots`.
    if (unlocking && !slots[*unlocking]) unlocking.reset();
    if (unlocking && unlocking != unlockingSlot) {
        // The chest's kind comes from the new slots, since `chests` still holds the old ones here.
        unlockEndsAt = now + seconds(rules::chestInfo(*slots[*unlocking]).unlockSeconds);
    }
    chests = slots;
    unlockingSlot = unlocking;
}

void Account::takeFreeChest(Moment now) {
    if (freeChestAt <= now) freeChestAt = now + seconds(rules::freeChestSeconds);
}

int Account::cardsHeld() const {
    return static_cast<int>(std::ranges::count_if(cards, [](const CardHolding& card) { return card.count > 0; }));
}

int Account::favouriteCard() const {
    // Tuples compare from the left, so a found card beats any card not found, whatever its level.
    // On a full tie the lowest index wins.
    const auto favour = [](const CardHolding& card) { return std::tuple(card.found, card.level, card.count); };
    return static_cast<int>(std::ranges::max_element(cards, {}, favour) - cards.begin());
}

}  // namespace korvane::server
