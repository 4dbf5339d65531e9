#include "server/backend/dealer.h"

#include <algorithm>

#include "rules/trophies.h"

namespace korvane::server {
namespace {

using rules::ChestKind;
using rules::Rarity;

constexpr std::chrono::hours shopPeriod(8);
constexpr std::array<Rarity, 3> shopRarities = {Rarity::Common, Rarity::Rare, Rarity::Epic};

/// In per cent.
constexpr std::pair<ChestKind, int> battleChestOdds[] = {
    {ChestKind::Normal, 70}, {ChestKind::Big, 20}, {ChestKind::Magical, 8}, {ChestKind::SuperMagical, 2}};

/// The share of a chest's copies that each higher rarity gets on average. The rest are common.
constexpr std::pair<Rarity, float> rarityShares[] = {
    {Rarity::Legendary, 0.002F}, {Rarity::Epic, 0.03F}, {Rarity::Rare, 0.16F}};

/// Into how many stacks, at most, the copies of one rarity are split. It keeps a reveal to eight cards.
int mostStacks(ChestKind kind, Rarity rarity) {
    if (rarity == Rarity::Common) return kind == ChestKind::Normal ? 2 : 3;
    if (rarity == Rarity::Legendary) return 1;
    return kind == ChestKind::Magical || kind == ChestKind::SuperMagical ? 2 : 1;
}

/// Rounds up as often as keeps the average.
int roundByChance(float amount, Random& random) {
    return static_cast<int>(amount + random.unit());
}

/// Adds `count` stacks of different cards from `pool`, of uneven sizes, that hold `copies` in all.
void addStacks(std::vector<ChestContents::Stack>& stacks, std::vector<std::string> pool, int count, int copies,
               Random& random) {
    for (count = std::min({count, copies, static_cast<int>(pool.size())}); count > 0; --count) {
        const int evenShare = copies / count;
        const int size = count == 1 ? copies : random.whole((evenShare + 1) / 2, evenShare);
        const auto card = pool.begin() + random.below(static_cast<int>(pool.size()));
        stacks.push_back({*card, size});
        pool.erase(card);
        copies -= size;
    }
}

std::vector<std::string> keysOf(const rules::Catalogue& catalogue, auto wanted) {
    std::vector<std::string> keys;
    for (const rules::Card& card : catalogue.cards()) {
        if (wanted(card)) keys.push_back(card.key);
    }
    return keys;
}

}  // namespace

ChestKind Dealer::battleChest(Account& account) const {
    int roll = nextDeal(account).below(100);
    for (const auto& [kind, odds] : battleChestOdds) {
        roll -= odds;
        if (roll < 0) return kind;
    }
    return ChestKind::Normal;
}

ChestContents Dealer::chestContents(Account& account, ChestKind kind) const {
    Random random = nextDeal(account);
    const rules::ChestYield yield = rules::chestYield(kind, rules::arenaFor(account.trophies));
    return {.coins = random.whole(yield.fewestCoins, yield.mostCoins),
            .stacks = kind == ChestKind::Free ? freeChestStacks(yield.cards, random)
                                              : mixedStacks(kind, yield.cards, random)};
}

bool Dealer::renewShopIfDue(Account& account, Moment now) const {
    if (account.shopRenewsAt > now) return false;
    Random random = nextDeal(account);
    for (std::size_t offer = 0; offer < shopRarities.size(); ++offer) {
        const std::vector<int> cards = catalogue.indicesOf(shopRarities[offer]);
        account.shopOffers[offer] = catalogue[random.pick(cards)].key;
    }
    account.shopRenewsAt = now + shopPeriod;
    return true;
}

Random Dealer::nextDeal(Account& account) const {
    std::uint64_t mixed = seed;
    for (const char letter : account.id()) mixed = Random(mixed ^ static_cast<std::uint64_t>(letter)).next();
    return Random(Random(mixed + static_cast<std::uint64_t>(account.deals++)).next());
}

Dealer::Stacks Dealer::mixedStacks(ChestKind kind, int copies, Random& random) const {
    Stacks stacks;
    int commons = copies;
    const auto deal = [&](Rarity rarity, int count) {
        auto pool = keysOf(catalogue, [rarity](const rules::Card& card) { return card.rarity == rarity; });
        addStacks(stacks, std::move(pool), mostStacks(kind, rarity), count, random);
    };
    for (const auto& [rarity, share] : rarityShares) {
        const int count = roundByChance(static_cast<float>(copies) * share, random);
        deal(rarity, count);
        commons -= count;
    }
    deal(Rarity::Common, commons);
    return stacks;
}

Dealer::Stacks Dealer::freeChestStacks(int copies, Random& random) const {
    // The reveal takes three entries and credits the last two; the first stands for its coin step.
    const auto pool = keysOf(catalogue, [](const rules::Card& card) { return card.inFreeChest; });
    Stacks stacks;
    addStacks(stacks, pool, 1, 1, random);
    addStacks(stacks, pool, 2, copies - 1, random);
    return stacks;
}

}  // namespace korvane::server
