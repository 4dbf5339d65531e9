#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/random.h"
#include "server/backend/account.h"

namespace korvane::server {

struct ChestContents {
    struct Stack {
        std::string card;
        int copies = 0;
    };

    int coins = 0;
    std::vector<Stack> stacks;  ///< The rarest first, since the reveal starts from the end.
};

/// Decides all that is left to chance. A deal follows from the seed, the player and the number of their earlier deals,
/// so it repeats whatever other players do meanwhile. Each one counts itself in the account.
class Dealer {
public:
    Dealer(const rules::Catalogue& catalogue, std::uint64_t seed) : catalogue(catalogue), seed(seed) {}

    rules::ChestKind battleChest(Account& account) const;
    ChestContents chestContents(Account& account, rules::ChestKind kind) const;
    /// Deals new offers if the old ones have run out, and says whether it did.
    bool renewShopIfDue(Account& account, Moment now) const;

private:
    using Stacks = std::vector<ChestContents::Stack>;

    Random nextDeal(Account& account) const;
    Stacks mixedStacks(rules::ChestKind kind, int copies, Random& random) const;
    Stacks freeChestStacks(int copies, Random& random) const;

    const rules::Catalogue& catalogue;
    const std::uint64_t seed;
};

}  // namespace korvane::server
