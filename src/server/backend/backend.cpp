/*
 * Builds the backend's parts from the content folder and ties the form addresses to their
 * handlers, behind a check of the request key. For handlers that act on a player's account, it
 * offers a chain of helpers: one finds the account and checks the device, the next also demands
 * the latest login, and the last wraps loading, changing and storing in one transaction.
 */
#include "server/backend/backend.h"

#include "rules/field_names.h"
#include "rules/words.h"
#include "server/backend/account_store.h"

namespace korvane::server {

namespace field = rules::field;

// Members are initialised in the order in which the class declares them. The field names, the
// dealer and the chat access are built from the catalogue, so `cards` must stay declared before
// them.
Backend::Backend(Database& database, const Clock& clock, MatchLog& matches, const Path& content, std::uint64_t seed,
                 std::string chatKey)
    : database(database),
      clock(clock),
      matches(matches),
      settingsFile(Data::load(content / "settings.yaml")),
      cards(rules::Catalogue::load(content)),
      fieldNames(rules::buildFieldNames(cards, settingsFile)),
      dealer(cards, seed),
      questRotation(Data::load(content / "tables/quests.yaml")),
      chatAccess(database, cards, std::move(chatKey)) {}

// The routes capture `this`, so the backend must stay alive and in place for as long as the router
// can call them.
void Backend::addRoutes(Router& router) const {
    using Handler = std::string (Backend::*)(const Request&) const;
    const auto add = [&](std::string_view address, Handler handler, std::string keyField) {
        router.post(settingsFile["addresses"][address].text(), content_type::plainText,
                    [this, handler, keyField, key = settingsFile["requestKey"].text()](const Request& request) {
                        // Checked before the handler runs, so a wrong key never reaches the
                        // database.
                        if (request.text(keyField) != key) throw Refusal(Status::Forbidden, "the request key is wrong");
                        return (this->*handler)(request);
                    });
    };
    // The names on the left are keys under `addresses` in the settings, not the addresses
    // themselves, and must match that file letter for letter.
    constexpr std::pair<std::string_view, Handler> handlers[] = {
        {"URL", &Backend::signUp},
        {"ucheckUserEx", &Backend::checkAccount},
        {"ucheckUser", &Backend::checkAccount},
        {"uLogin", &Backend::logIn},
        {"uUpdateDB", &Backend::saveRecord},
        {"uUpdateTP", &Backend::saveTrophies},
        {"uUpdateTPEN", &Backend::saveOpponentTrophies},
        {"uUpdateChests", &Backend::saveChests},
        {"uUpdateCardsQty", &Backend::saveCards},
        {"uSaveStep", &Backend::saveStep},
        {"ugetChest", &Backend::awardChest},
        {"uChestContents", &Backend::dealChestContents},
        {"uReload", &Backend::refreshShop},
        {"uQuest", &Backend::offerQuest},
        {"uCreateclan", &Backend::createClan},
        {"uSearchClans", &Backend::searchClans},
        {"uJoinClan", &Backend::joinClan},
        {"uSearchClansMembers", &Backend::listMembers},
        {"uLeaveClan", &Backend::leaveClan},
        {"_uUpdateDonations", &Backend::requestCard},
        {"uChatPass", &Backend::passForChat},
        {"uSearchUsers", &Backend::lookUpRanked},
        {"uSearcFBUsers", &Backend::linkOrLookUpFriends},
    };
    for (const auto& [address, handler] : handlers) add(address, handler, named(field::requestKey));
    // The version check carries the request key in a field of its own, so it cannot join the table
    // above.
    add("uPing", &Backend::checkVersion, std::string(rules::word::versionHash));
    for (const char* storePage : {"/", "/store/apps/details"}) {
        router.get(storePage, content_type::plainText, [this](const Request&) { return updateAdvice(); });
    }
}

Account Backend::callerOf(Sql& sql, const Request& request) const {
    auto account = loadAccount(sql, request.text(named(field::playerName)));
    // An unknown name and a foreign device get the same refusal, which does not reveal whether the
    // account exists.
    if (!account || !admitsDevice(sql, *account, request.device())) {
        throw Refusal(Status::Forbidden, "the account is not this device's");
    }
    return std::move(*account);
}

Account Backend::activeCallerOf(Sql& sql, const Request& request) const {
    Account account = callerOf(sql, request);
    // If device A logs in and then device B, A still passes `callerOf` but is refused here. The
    // different status tells the two refusals apart.
    if (account.activeDevice != request.device()) throw Refusal(Status::Conflict, "this device did not log in last");
    return account;
}

void Backend::changeCaller(const Request& request, const std::function<void(Account&)>& change) const {
    // The check and the store share one transaction, so no other login can slip in between. A
    // throw from the check or from `change` skips the store.
    database.transact([&](Sql& sql) {
        Account account = activeCallerOf(sql, request);
        change(account);
        storeAccount(sql, account);
    });
}

}  // namespace korvane::server
