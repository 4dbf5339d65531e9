// The game decides its own balances and sends absolute values. The backend checks their range and their sender.
// Each save is read whole into a change, which is applied alone, or with the others of its step in one transaction.

#include <algorithm>
#include <vector>

#include "rules/field_names.h"
#include "rules/progression.h"
#include "rules/trophies.h"
#include "rules/words.h"
#include "server/backend/account_store.h"
#include "server/backend/backend.h"
#include "server/secrets/tokens.h"

namespace korvane::server {
namespace {

namespace field = rules::field;

// The upper bound fits a 32-bit int, and the lower one keeps every value read with this range from
// being negative.
constexpr Range amount{0, 1'000'000'000};
constexpr Range flag{0, 1};
constexpr Range playerLevels{1, rules::highestPlayerLevel};
/// Only a loss is floored at 0, and a win can cost trophies too.
constexpr Range trophyCounts{-10'000, 1'000'000};

/// A step names itself with a secret, and carries at most one form to each save.
constexpr int longestStepName = 64;
constexpr int mostStepParts = 4;

// Both answers are std::string, so that the two returns in saveRecord's lambda deduce one type.
const std::string saved("saved");
const std::string loggedInElsewhere(rules::reply::loggedInElsewhere);

// Tells three cases apart: a chest word gives its kind, the word for an empty slot gives nullopt,
// and anything else is refused under the field's name.
std::optional<rules::ChestKind> readSlot(const Request& request, const std::string& name) {
    const std::string& word = request.text(name);
    const auto kind = rules::parseChestKind(word);
    if (!kind && !rules::isEmptyChestSlot(word)) refuseField(name, "is no kind of chest");
    return kind;
}

}  // namespace

// The form is parsed before the transaction opens. If the change declines the account, the caller
// gets an ordinary answer rather than a refusal, and storeAccount is skipped.
std::string Backend::saveRecord(const Request& request) const {
    const Change change = readRecord(request);
    return database.transact([&](Sql& sql) {
        Account account = callerOf(sql, request);
        if (!change(account)) return loggedInElsewhere;
        storeAccount(sql, account);
        return saved;
    });
}

std::string Backend::saveTrophies(const Request& request) const {
    changeCaller(request, readTrophies(request));
    return saved;
}

std::string Backend::saveOpponentTrophies(const Request& request) const {
    const std::string& leaverName = request.text(named(field::playerName));
    // The device may ask for less than the leaver's penalty but never for more.
    const int penalty = std::min(request.whole(named(field::trophies), amount), rules::leaverPenalty);
    const std::string& device = request.device();

    // The claim below works through the database, so the match log is flushed before that
    // transaction begins.
    matches.flush();
    database.transact([&](Sql& sql) {
        auto leaver = loadAccount(sql, leaverName);
        // An unknown name and a failed claim end in the same refusal, thrown before any trophies
        // are taken.
        if (!leaver || !MatchLog::claim(sql, device, leaver->activeDevice)) {
            throw Refusal(Status::Forbidden, "that player is not this device's last opponent");
        }
        // Takes no more than the leaver has: with 12 trophies and a penalty of 30, the clamp gives
        // 12 and leaves 0. A count already below zero clamps to 0 and stays as it is.
        leaver->trophies -= std::clamp(leaver->trophies, 0, penalty);
        storeAccount(sql, *leaver);
    });
    return saved;
}

std::string Backend::saveChests(const Request& request) const {
    changeCaller(request, readChests(request));
    return saved;
}

std::string Backend::saveCards(const Request& request) const {
    changeCaller(request, readCards(request));
    return saved;
}

// Applies several saves as one: all parts are parsed into changes first, then run on a single
// loaded account that is stored once. A bad form in the last part is therefore refused before the
// account is even loaded.
std::string Backend::saveStep(const Request& request) const {
    const std::string& step = request.text(rules::word::step, longestStepName);
    // An empty name could not be waited for by a later step, since an empty `after` counts as none
    // given.
    if (step.empty()) refuseField(rules::word::step, "is empty");
    const auto addresses = request.numbered("to", mostStepParts);
    const auto forms = request.numbered("form", mostStepParts);
    // Address and form are paired by position, so the two lists must be equally long.
    if (addresses.empty() || forms.size() != addresses.size()) refuseField("form", "does not match the addresses");
    const bool won = request.has(rules::word::won) && request.truth(rules::word::won);
    // Set when the device posts the step without waiting for the answer to the one before, which it names.
    const std::string after = request.has("after") ? request.text("after", longestStepName) : "";

    std::vector<Change> changes;
    for (std::size_t part = 0; part < forms.size(); ++part) {
        auto form = wire::decodeForm(forms[part]);
        if (!form) refuseField("form", form.error());
        const Request inner = request.inner(std::move(*form));
        // The changes are applied to the outer request's caller, so a form that names another
        // player would otherwise land on the wrong account.
        if (inner.text(named(field::playerName)) != request.text(named(field::playerName))) {
            refuseField(named(field::playerName), "differs within one step");
        }
        changes.push_back(readPart(addresses[part], inner));
    }

    return database.transact([&](Sql& sql) {
        Account account = callerOf(sql, request);
        // A device posts its steps again until it has their answers, so a repeat is answered as done.
        if (std::ranges::count(account.recentSteps, step) > 0) return saved;
        // Checked only after the repeat test, so a device that has since been replaced still hears
        // that a step already stored is saved.
        if (account.activeDevice != request.device())
            throw Refusal(Status::Conflict, "this device did not log in last");
        // Each step holds absolute values, so one that overtook the step before it would be undone by that.
        if (!after.empty() && std::ranges::count(account.recentSteps, after) == 0)
            throw Refusal(Status::TooEarly, "the step before has not arrived");
        // Taken before the changes run, because readRecord and readTrophies both overwrite the
        // wins. Going from 41 to 42 in a won step adds a chest; posting 42 again adds none.
        const int winsBefore = account.wins;
        // The changes run in the order sent, so where two set the same field, such as gems in
        // chests and cards, the later one stands.
        for (const Change& change : changes) {
            // Only readRecord's change can return false. Throwing here skips storeAccount, so the
            // parts already applied to this copy are not stored.
            if (!change(account)) throw Refusal(Status::Conflict, "this device did not log in last");
        }
        // A won battle's step carries its win, so a win posted again under a new name deals no second chest.
        if (won && account.wins > winsBefore) ++account.unclaimedChests;
        // Drops the oldest name and puts the new one last: a, b, c followed by d becomes b, c, d.
        // Both the repeat test and `after` can only recognise names still held here.
        std::shift_left(account.recentSteps.begin(), account.recentSteps.end(), 1);
        account.recentSteps.back() = step;
        storeAccount(sql, account);
        return saved;
    });
}

// Picks the same reader that the single save uses, so a form is checked alike whether it comes
// alone or within a step.
Backend::Change Backend::readPart(const std::string& address, const Request& part) const {
    using Reader = Change (Backend::*)(const Request&) const;
    constexpr std::pair<std::string_view, Reader> readers[] = {
        {"uUpdateDB", &Backend::readRecord},
        {"uUpdateTP", &Backend::readTrophies},
        {"uUpdateChests", &Backend::readChests},
        {"uUpdateCardsQty", &Backend::readCards},
    };
    for (const auto& [name, reader] : readers) {
        // The table holds the keys of the settings, not the addresses themselves; the address sent
        // must equal the configured text exactly.
        if (settingsFile["addresses"][name].text() == address) return (this->*reader)(part);
    }
    refuseField("to", "is no save");
}

Backend::Change Backend::readRecord(const Request& request) const {
    const int trophies = request.whole(named(field::trophies), trophyCounts);
    const int crowns = request.whole(named(field::crowns), amount);
    const int coins = request.whole(named(field::coins), amount);
    const int level = request.whole(named(field::playerLevel), playerLevels);
    const int gems = request.whole(named(field::gems), amount);
    const int wins = request.whole(rules::word::wins, amount);
    // Only the hash goes into the change, to be compared with the hash that the account keeps.
    const std::string tokenHash = hashOf(request.text(rules::word::loginToken));
    const std::string device = request.device();

    // Everything is captured by value, since the change runs after this method has returned.
    return [=](Account& account) {
        if (account.activeDevice != device || account.tokenHash != tokenHash) return false;
        account.setTrophies(trophies);
        account.crowns = crowns;
        account.coins = coins;
        account.level = level;
        account.gems = gems;
        account.wins = wins;
        return true;
    };
}

Backend::Change Backend::readTrophies(const Request& request) const {
    const int trophies = request.whole(named(field::trophies), trophyCounts);
    const int crowns = request.whole(named(field::crowns), amount);
    const int wins = request.whole(rules::word::wins, amount);

    return [=](Account& account) {
        account.setTrophies(trophies);
        account.crowns = crowns;
        account.wins = wins;
        return true;
    };
}

Backend::Change Backend::readChests(const Request& request) const {
    ChestSlots slots;
    // Relies on the fields of the chest slots being numbered consecutively from the first.
    for (int slot = 0; slot < std::ssize(slots); ++slot)
        slots[slot] = readSlot(request, named(field::firstChestSlot + slot));
    readSlot(request, named(field::chestKind));  // Says nothing that the slots do not, but must be well-formed.
    const int gems = request.whole(named(field::chestSaveGems), amount);

    const auto namedSlot = rules::chestSlotIndex(request.text(named(field::unlockingSlot)));
    const bool isUnlocking = request.whole(named(field::unlockingState), flag) == 1;
    if (isUnlocking && !namedSlot) refuseField(named(field::unlockingSlot), "names no slot");
    // The slot's name counts only while the state flag is 1. With the flag at 0, even a valid name
    // is dropped and nothing is unlocking.
    const std::optional<int> unlocking = isUnlocking ? namedSlot : std::nullopt;

    // The clock is read when the change is applied, not when the form is parsed. Capturing `this`
    // for it means that the change must not outlive the backend.
    return [=, this](Account& account) {
        account.setChests(slots, unlocking, clock.now());
        account.gems = gems;
        return true;
    };
}

Backend::Change Backend::readCards(const Request& request) const {
    const auto table = readCardTable(request);
    // Read only for its range check; the value is dropped.
    request.whole(named(field::distinctCards), {0, rules::cardCount});  // Follows from the table.
    const bool tookFreeChest = request.truth(named(field::freeChestTaken));
    const int gems = request.whole(named(field::gems), amount);
    const int coins = request.whole(named(field::coins), amount);
    const int crowns = request.whole(named(field::crowns), amount);
    const int experience = request.whole(named(field::experience), amount);
    const int trophies = request.whole(named(field::trophies), trophyCounts);

    return [=, this](Account& account) {
        account.setCards(table);
        // The free chest is timed by the server's clock; the form says only whether it was taken.
        if (tookFreeChest) account.takeFreeChest(clock.now());
        account.gems = gems;
        account.coins = coins;
        account.crowns = crowns;
        account.experience = experience;
        account.setTrophies(trophies);
        return true;
    };
}

rules::PerCard<rules::CardHolding> Backend::readCardTable(const Request& request) const {
    rules::PerCard<rules::CardHolding> table;
    for (int card = 0; card < rules::cardCount; ++card) {
        // The highest level depends on the card's rarity, so each card gets its own range.
        const Range levels{1, rules::highestCardLevel(cards[card].rarity)};
        // Not every card need have this field: one without it is stored as not found, and the
        // request is not asked for it.
        const auto foundField = field::cardFound(card);
        table[card] = {.count = request.whole(named(field::cardKey(card)), amount),
                       .level = request.whole(named(field::cardLevel(card)), levels),
                       .found = foundField && request.whole(named(*foundField), flag) == 1};
    }
    return table;
}

}  // namespace korvane::server
