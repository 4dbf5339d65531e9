// The game decides its own balances and sends absolute values. The backend checks their range and their sender.

#include <algorithm>

#include "rules/field_names.h"
#include "rules/progression.h"
#include "rules/trophies.h"
#include "server/backend/account_store.h"
#include "server/backend/backend.h"
#include "server/secrets/tokens.h"

namespace korvane::server {
namespace {

namespace field = rules::field;

constexpr Range amount{0, 1'000'000'000};
constexpr Range flag{0, 1};
constexpr Range playerLevels{1, rules::highestPlayerLevel};
/// Only a loss is floored at 0, and a win can cost trophies too.
constexpr Range trophyCounts{-10'000, 1'000'000};

/// Of all saves only the record save has its reply read, and to it "1" is bad news.
constexpr const char* saved = "saved";
constexpr const char* loggedInElsewhere = "1";

std::optional<rules::ChestKind> readSlot(const Request& request, const std::string& name) {
    const std::string& word = request.text(name);
    const auto kind = rules::parseChestKind(word);
    if (!kind && !rules::isEmptyChestSlot(word)) refuseField(name, "is no kind of chest");
    return kind;
}

}  // namespace

std::string Backend::saveRecord(const Request& request) const {
    const int trophies = request.whole(named(field::trophies), trophyCounts);
    const int crowns = request.whole(named(field::crowns), amount);
    const int coins = request.whole(named(field::coins), amount);
    const int level = request.whole(named(field::playerLevel), playerLevels);
    const int gems = request.whole(named(field::gems), amount);
    const int wins = request.whole("wins", amount);
    const std::string tokenHash = hashOf(request.text("playerg"));

    return database.transact([&](Sql& sql) {
        Account account = callerOf(sql, request);
        if (account.activeDevice != request.device() || account.tokenHash != tokenHash) return loggedInElsewhere;
        account.setTrophies(trophies);
        account.crowns = crowns;
        account.coins = coins;
        account.level = level;
        account.gems = gems;
        account.wins = wins;
        storeAccount(sql, account);
        return saved;
    });
}

std::string Backend::saveTrophies(const Request& request) const {
    const int trophies = request.whole(named(field::trophies), trophyCounts);
    const int crowns = request.whole(named(field::crowns), amount);
    const int wins = request.whole("wins", amount);

    changeCaller(request, [&](Account& account) {
        account.setTrophies(trophies);
        account.crowns = crowns;
        account.wins = wins;
    });
    return saved;
}

std::string Backend::saveOpponentTrophies(const Request& request) const {
    const std::string& leaverName = request.text(named(field::playerName));
    const int penalty = std::min(request.whole(named(field::trophies), amount), rules::leaverPenalty);
    const std::string& device = request.device();

    matches.flush();
    database.transact([&](Sql& sql) {
        auto leaver = loadAccount(sql, leaverName);
        if (!leaver || !MatchLog::claim(sql, device, leaver->activeDevice)) {
            throw Refusal(Status::Forbidden, "that player is not this device's last opponent");
        }
        leaver->trophies -= std::clamp(leaver->trophies, 0, penalty);
        storeAccount(sql, *leaver);
    });
    return saved;
}

std::string Backend::saveChests(const Request& request) const {
    ChestSlots slots;
    for (int slot = 0; slot < std::ssize(slots); ++slot)
        slots[slot] = readSlot(request, named(field::firstChestSlot + slot));
    readSlot(request, named(field::chestKind));  // Says nothing that the slots do not, but must be well-formed.
    const int gems = request.whole(named(field::chestSaveGems), amount);

    const auto namedSlot = rules::chestSlotIndex(request.text(named(field::unlockingSlot)));
    const bool isUnlocking = request.whole(named(field::unlockingState), flag) == 1;
    if (isUnlocking && !namedSlot) refuseField(named(field::unlockingSlot), "names no slot");

    changeCaller(request, [&](Account& account) {
        account.setChests(slots, isUnlocking ? namedSlot : std::nullopt, clock.now());
        account.gems = gems;
    });
    return saved;
}

std::string Backend::saveCards(const Request& request) const {
    const auto table = readCardTable(request);
    request.whole(named(field::distinctCards), {0, rules::cardCount});  // Follows from the table.
    const bool tookFreeChest = request.truth(named(field::freeChestTaken));
    const int gems = request.whole(named(field::gems), amount);
    const int coins = request.whole(named(field::coins), amount);
    const int crowns = request.whole(named(field::crowns), amount);
    const int experience = request.whole(named(field::experience), amount);
    const int trophies = request.whole(named(field::trophies), trophyCounts);

    changeCaller(request, [&](Account& account) {
        account.setCards(table);
        if (tookFreeChest) account.takeFreeChest(clock.now());
        account.gems = gems;
        account.coins = coins;
        account.crowns = crowns;
        account.experience = experience;
        account.setTrophies(trophies);
    });
    return saved;
}

rules::PerCard<rules::CardHolding> Backend::readCardTable(const Request& request) const {
    rules::PerCard<rules::CardHolding> table;
    for (int card = 0; card < rules::cardCount; ++card) {
        const Range levels{1, rules::highestCardLevel(cards[card].rarity)};
        const auto foundField = field::cardFound(card);
        table[card] = {.count = request.whole(named(field::cardKey(card)), amount),
                       .level = request.whole(named(field::cardLevel(card)), levels),
                       .found = foundField && request.whole(named(*foundField), flag) == 1};
    }
    return table;
}

}  // namespace korvane::server
