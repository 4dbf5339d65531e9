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
    return keyedHashOf(key, account.id() + ":" + account.tokenHash);
}

std::optional<std::string> ChatAccess::admit(std::string_view nick, std::string_view secret) const {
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
        const auto clan = account ? server::clanOf(sql, *account) : std::nullopt;
        return clan ? clan->name : "";
    });
}

bool ChatAccess::donate(std::string_view donor, std::string_view requester, std::string_view card) {
    const auto asked = database.transact([&](Sql& sql) -> std::optional<std::pair<std::string, int>> {
        const auto giver = loadAccount(sql, donor);
        const auto taker = loadAccount(sql, requester);
        if (!giver || !taker || giver->id() == taker->id() || taker->requestedCard != card) return std::nullopt;
        const auto giversClan = server::clanOf(sql, *giver);
        const auto takersClan = server::clanOf(sql, *taker);
        if (!giversClan || !takersClan || lowerCase(giversClan->name) != lowerCase(takersClan->name)) {
            return std::nullopt;
        }
        const rules::Rarity rarity = cards.rarityOf(card);
        if (rarity > rules::Rarity::Rare) return std::nullopt;
        return std::pair{taker->id(), rules::copiesAskedFor(rarity)};
    });
    if (!asked) return false;
    const std::scoped_lock lock(mutex);
    int& counted = received[asked->first];
    if (counted >= asked->second) return false;
    ++counted;
    return true;
}

void ChatAccess::requested(const Account& player) {
    const std::scoped_lock lock(mutex);
    received.erase(player.id());
}

void ChatAccess::left(const Account& player, std::string_view clan) {
    std::function<void(std::string_view, std::string_view)> listener;
    {
        const std::scoped_lock lock(mutex);
        received.erase(player.id());
        listener = leaveListener;
    }
    if (listener) listener(player.name, clan);
}

void ChatAccess::onLeave(std::function<void(std::string_view player, std::string_view clan)> listener) {
    const std::scoped_lock lock(mutex);
    leaveListener = std::move(listener);
}

}  // namespace korvane::server
