// How a device comes to its account: the version check, sign-up, the account checks and the login.

#include <algorithm>

#include <fmt/format.h>

#include "rules/field_names.h"
#include "rules/names.h"
#include "rules/trophies.h"
#include "rules/words.h"
#include "server/backend/account_store.h"
#include "server/backend/backend.h"
#include "server/backend/clan_store.h"
#include "server/secrets/tokens.h"
#include "server/services/identity_store.h"

namespace korvane::server {
namespace {

namespace field = rules::field;

constexpr int longestCountry = 64;
constexpr int tokenLength = 26;
// `checkAccount` gives this one answer for every failed check, so the device doesn't learn which
// of them failed.
constexpr const char* noAccount = "0";

/// Lets the device's identity stand for `account` from now on, if both are still free.
void linkIdentity(Sql& sql, const Account& account, std::string_view device) {
    // A device that is signed in to no identity is left as it is, and the sign-up or login goes on
    // without a link.
    if (const auto identity = identityOfDevice(sql, device)) linkIfFree(sql, *identity, account.id());
}

std::vector<std::string> foundKeys(const Account& account, const rules::Catalogue& catalogue, rules::Rarity rarity) {
    std::vector<std::string> keys;
    // The indices of the catalogue are used on `account.cards` too, so both must keep the same
    // order.
    for (const int card : catalogue.indicesOf(rarity)) {
        if (account.cards[card].found) keys.push_back(catalogue[card].key);
    }
    return keys;
}

}  // namespace

std::string Backend::checkVersion(const Request& request) const {
    const std::string& version = settingsFile["appVersion"].text();
    // Compares the texts exactly: 1.2 and 1.2.0 are different versions. The reply for a mismatch
    // has three fields parted by commas, so the message itself must hold none.
    if (request.text(rules::word::appVersion) == version) return reply::versionAccepted;
    return fmt::format("0,This server needs version {} of Korvane.,{}", version, reply::mustUpdate);
}

std::string Backend::updateAdvice() const {
    return fmt::format("This server plays Korvane {}. To update, run `git pull` in the game's folder, then `./play`.\n",
                       settingsFile["appVersion"].text());
}

std::string Backend::signUp(const Request& request) const {
    const std::string& name = request.text(named(field::playerName));
    if (!rules::isPlayerName(name)) refuseField(named(field::playerName), "breaks the rule for names");
    Account account = Account::open(name, cards);
    account.country = request.text(rules::word::country, longestCountry);
    const std::string& device = request.device();

    return database.transact([&](Sql& sql) {
        if (const auto existing = loadAccount(sql, name)) {
            // A device that never heard the answer to its sign-up must not find its own name taken.
            const bool isRetry =
                existing->name == name && existing->activeDevice.empty() && admitsDevice(sql, *existing, device);
            // `logIn` fills `activeDevice`, so a repeated sign-up is accepted only until the first
            // login. It must also spell the name in the same case and come from a device that the
            // account admits.
            return isRetry ? reply::done : reply::nameTaken;
        }
        storeAccount(sql, account);
        admitDevice(sql, account, device);
        linkIdentity(sql, account, device);
        return reply::done;
    });
}

// Finds the account in one of two ways. An identity with a link leads to its player, whatever name
// was sent. Without a link the name sent decides, and the account must admit the device already.
std::string Backend::checkAccount(const Request& request) const {
    const std::string& name = request.text(named(field::playerName));
    const std::string& displayName = request.text(named(field::displayName));
    const std::string& device = request.device();

    return database.transact([&](Sql& sql) -> std::string {
        // The display name is public: only being signed in to the identity proves anything.
        const auto identity = identityOfDevice(sql, device);
        if (!identity || identity->name != displayName) return noAccount;

        const bool isLinked = !identity->player.empty();
        const auto account = loadAccount(sql, isLinked ? identity->player : name);
        if (!account || (!isLinked && !admitsDevice(sql, *account, device))) return noAccount;

        if (!isLinked) moveLink(sql, *identity, account->id());
        // For a linked identity this is how a new device gets in: the link alone was enough above,
        // and `logIn` will ask for the admission.
        admitDevice(sql, *account, device);
        // Sends the account's own name, since a linked identity may have led to another than the
        // one asked for.
        return fmt::format("{},{}", reply::done, account->name);
    });
}

std::string Backend::logIn(const Request& request) const {
    const std::string& name = request.text(named(field::playerName));
    // The token itself goes out in the reply, while the account keeps only its hash.
    const std::string token = randomText(tokenLength);

    std::optional<Account> loggedIn;
    std::string answer = database.transact([&](Sql& sql) {
        // Clears what an earlier run of this lambda may have left, so that a run which ends in a
        // refusal isn't reported to the chat as a login.
        loggedIn.reset();
        auto account = loadAccount(sql, name);
        // An unknown name, a request without a device and a device that isn't admitted all get the
        // same refusal. `hasDevice` is asked before the device is read.
        if (!account || !request.hasDevice() || !admitsDevice(sql, *account, request.device())) {
            return std::string(rules::loginRefusal);
        }
        const Moment now = clock.now();
        // Shop and chests are dealt before the account is stored, because each deal raises the
        // account's count of deals. If that were not saved, the same deals would come again.
        const bool shopRenewed = dealer.renewShopIfDue(*account, now);
        dealWonChests(*account);
        account->activeDevice = request.device();
        account->tokenHash = hashOf(token);
        storeAccount(sql, *account);
        linkIdentity(sql, *account, request.device());

        // The record is built while `account` still holds its value, which is moved out below.
        rules::PlayerRecord record = recordOf(*account, clanOf(sql, *account).value_or(Clan{}), now);
        record.shopRenewed = shopRenewed;
        record.loginToken = token;
        loggedIn = std::move(account);
        return record.format();
    });
    if (loggedIn) chatAccess.loggedIn(*loggedIn);
    return answer;
}

// Puts won chests into empty slots and drops those that find none. With three unclaimed chests and
// one empty slot, the first fills the slot, the other two are lost without being dealt, and the
// count ends at 0.
void Backend::dealWonChests(Account& account) const {
    for (; account.unclaimedChests > 0; --account.unclaimedChests) {
        const auto empty = std::ranges::find(account.chests, std::optional<rules::ChestKind>());
        if (empty != account.chests.end()) *empty = dealer.battleChest(account);
    }
}

// Measures all times against the one `now`, so that they agree with each other. A player without a
// clan comes with an empty `Clan`, which gives an empty name and tag and badge 0.
rules::PlayerRecord Backend::recordOf(const Account& account, const Clan& clan, Moment now) const {
    rules::PlayerRecord record{
        .name = account.name,
        .level = account.level,
        .experience = account.experience,
        .coins = account.coins,
        .gems = account.gems,
        .trophies = account.trophies,
        .highestTrophies = account.highestTrophies,
        .arena = rules::arenaFor(account.trophies),
        .wins = account.wins,
        .crowns = static_cast<float>(account.crowns),
        .cards = account.cards,
        .favouriteCard = cards[account.favouriteCard()].key,
        .freeChestReady = account.freeChestAt <= now,
        .freeChestSeconds = static_cast<float>(secondsUntil(account.freeChestAt, now)),
        .shopOffers = account.shopOffers,
        .shopSeconds = static_cast<float>(secondsUntil(account.shopRenewsAt, now)),
        .clanName = clan.name,
        .clanTag = clan.tag(),
        .clanBadge = clan.badge,
        .requestableCommons = foundKeys(account, cards, rules::Rarity::Common),
        .requestableRares = foundKeys(account, cards, rules::Rarity::Rare),
    };
    for (std::size_t slot = 0; slot < account.chests.size(); ++slot) {
        // An empty slot keeps the record's default.
        if (account.chests[slot]) record.chests[slot] = rules::chestInfo(*account.chests[slot]).word;
    }
    if (account.unlockingSlot) {
        record.chestUnlocking = true;
        record.unlockingSlot = rules::chestSlotNames.at(*account.unlockingSlot);
        record.unlockSeconds = static_cast<float>(secondsUntil(account.unlockEndsAt, now));
    }
    return record;
}

}  // namespace korvane::server
