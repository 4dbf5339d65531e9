/*
 * Checks chat secrets derived from accounts, finds a player's clan, books donations between two
 * accounts, and passes logins and clan departures on to listeners. Account data is read and
 * written in database transactions. The two listeners are kept in memory under the mutex and are
 * called only after it is released.
 */
#include "server/backend/chat_access.h"

#include "base/text.h"
#include "rules/clans.h"
#include "server/backend/account_store.h"
#include "server/backend/clan_store.h"
#include "server/secrets/tokens.h"

namespace korvane::server {

ChatAccess::ChatAccess(Database& database, const rules::Catalogue& cards, std::string key)
    : database(database), cards(cards), key(std::move(key)) {}

std::string ChatAccess::secretOf(const Account& account) const {
    // The secret is derived anew each time and not stored. It depends on the token hash, so a new
    // token makes the old secret useless.
    return keyedHashOf(key, account.id() + ":" + account.tokenHash);
}

std::optional<std::string> ChatAccess::admit(std::string_view nick, std::string_view secret) const {
    // Loading ignores case, so the exact comparison below is what refuses "KNIGHT" for an account
    // named "Knight".
    const auto account = database.transact([&](Sql& sql) { return loadAccount(sql, nick); });
    // Nobody chats as an account that has never logged in.
    if (!account || account->name != nick || account->tokenHash.empty()) return std::nullopt;
    // Hashes compared, so that the time taken tells nothing of the secret.
    if (hashOf(secret) != hashOf(secretOf(*account))) return std::nullopt;
    return account->name;
}

std::string ChatAccess::clanOf(std::string_view player) const {
    return database.transact([&](Sql& sql) -> std::string {
        const auto account = loadAccount(sql, player);
        // `server::` is needed because the method of the same name hides the free function.
        const auto clan = account ? server::clanOf(sql, *account) : std::nullopt;
        return clan ? clan->name : "";
    });
}

ChatAccess::Outcome ChatAccess::donate(std::string_view donor, std::string_view requester, std::string_view card) {
    using enum Outcome;
    return database.transact([&](Sql& sql) {
        auto giver = loadAccount(sql, donor);
        auto taker = loadAccount(sql, requester);
        // Ids are compared, not the names as given, so another spelling of one's own name does not
        // pass. Two loaded copies of one account would also overwrite each other when stored.
        if (!giver || !taker || giver->id() == taker->id() || taker->requestedCard != card) return closed;
        const auto giversClan = server::clanOf(sql, *giver);
        const auto takersClan = server::clanOf(sql, *taker);
        if (!giversClan || !takersClan || lowerCase(giversClan->name) != lowerCase(takersClan->name)) return closed;
        const auto index = cards.indexOf(card);
        const rules::Rarity rarity = cards.rarityOf(card);
        // This relies on the order of the rarities: only common and rare cards can be donated.
        if (!index || rarity > rules::Rarity::Rare || taker->requestReceived >= rules::copiesAskedFor(rarity)) {
            return closed;
        }
        // The donor's game gives the copies up once it hears that they arrived, and saves what it then holds.
        rules::CardHolding& held = giver->cards[*index];
        // Returned before anything has changed, so both accounts stay as they were.
        if (held.count < rules::copiesGiven) return unheld;
        // With the count lowered here, a later card save that holds the same number shows no drop,
        // and `setCards` does not count the donation again.
        held.count -= rules::copiesGiven;
        giver->donations += rules::copiesGiven;
        // The taker's card table is left alone; only the progress of the request is booked.
        ++taker->requestReceived;
        storeAccount(sql, *giver);
        storeAccount(sql, *taker);
        return given;
    });
}

void ChatAccess::loggedIn(const Account& player) {
    std::function<void(std::string_view)> listener;
    {
        // The listener is copied under the lock and called outside it, so it may itself set a
        // listener without a deadlock.
        const std::scoped_lock lock(mutex);
        listener = loginListener;
    }
    if (listener) listener(player.name);
}

// Replaces the listener before it, though a call that has already copied the old one may still
// finish.
void ChatAccess::onLogin(std::function<void(std::string_view player)> listener) {
    const std::scoped_lock lock(mutex);
    loginListener = std::move(listener);
}

void ChatAccess::left(const Account& player, std::string_view clan) {
    std::function<void(std::string_view, std::string_view)> listener;
    {
        const std::scoped_lock lock(mutex);
        listener = leaveListener;
    }
    if (listener) listener(player.name, clan);
}

void ChatAccess::onLeave(std::function<void(std::string_view player, std::string_view clan)> listener) {
    const std::scoped_lock lock(mutex);
    leaveListener = std::move(listener);
}

}  // namespace korvane::server
