#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/data.h"
#include "rules/player_record.h"
#include "rules/words.h"
#include "server/backend/chat_access.h"
#include "server/backend/dealer.h"
#include "server/backend/match_log.h"
#include "server/backend/quests.h"
#include "server/clock.h"
#include "server/http/router.h"
#include "server/store/database.h"

namespace korvane::server {

struct Clan;

/// Answers the game's form posts. All state is in the database.
/// Each handler reads its whole form first, and then does its work in one transaction.
class Backend {
public:
    /// `chatKey` makes the chat secrets.
    Backend(Database& database, const Clock& clock, MatchLog& matches, const Path& content, std::uint64_t seed,
            std::string chatKey);

    void addRoutes(Router& router) const;

    const Data& settings() const { return settingsFile; }
    const rules::Catalogue& catalogue() const { return cards; }
    const QuestRotation& quests() const { return questRotation; }
    ChatAccess& chat() const { return chatAccess; }

private:
    // login.cpp
    std::string checkVersion(const Request& request) const;
    /// The front page, which the game's "Update" opens.
    std::string updateAdvice() const;
    std::string signUp(const Request& request) const;
    std::string checkAccount(const Request& request) const;
    std::string logIn(const Request& request) const;
    rules::PlayerRecord recordOf(const Account& account, const Clan& clan, Moment now) const;
    /// Deals the chests of the battles won since the last login into the empty slots. Without one a chest is lost.
    void dealWonChests(Account& account) const;

    // saves.cpp
    std::string saveRecord(const Request& request) const;
    std::string saveTrophies(const Request& request) const;
    std::string saveOpponentTrophies(const Request& request) const;
    std::string saveChests(const Request& request) const;
    std::string saveCards(const Request& request) const;
    /// The saves of one change of the economy: applied whole, once, and only from the device that logged in last.
    std::string saveStep(const Request& request) const;

    /// What a save does to the caller's account; false when its sender has been logged out since.
    using Change = std::function<bool(Account&)>;
    Change readPart(const std::string& address, const Request& part) const;
    Change readRecord(const Request& request) const;
    Change readTrophies(const Request& request) const;
    Change readChests(const Request& request) const;
    Change readCards(const Request& request) const;
    rules::PerCard<rules::CardHolding> readCardTable(const Request& request) const;

    // rewards.cpp
    std::string awardChest(const Request& request) const;
    std::string dealChestContents(const Request& request) const;
    std::string refreshShop(const Request& request) const;
    std::string offerQuest(const Request& request) const;

    // clans.cpp
    std::string createClan(const Request& request) const;
    std::string searchClans(const Request& request) const;
    std::string joinClan(const Request& request) const;
    std::string listMembers(const Request& request) const;
    std::string leaveClan(const Request& request) const;
    std::string requestCard(const Request& request) const;
    /// The caller's chat secret.
    std::string passForChat(const Request& request) const;

    // player_lookups.cpp
    std::string lookUpRanked(const Request& request) const;
    std::string linkOrLookUpFriends(const Request& request) const;

    /// The name of the form field at an index of `rules::field`.
    const std::string& named(int field) const { return fieldNames[field]; }
    /// The account that the request names. Refused unless that admits the request's device.
    Account callerOf(Sql& sql, const Request& request) const;
    /// The same, and refused unless that device logged in last.
    Account activeCallerOf(Sql& sql, const Request& request) const;
    /// Stores what `change` does to the active caller's account.
    void changeCaller(const Request& request, const std::function<void(Account&)>& change) const;

    Database& database;
    const Clock& clock;
    MatchLog& matches;
    const Data settingsFile;
    const rules::Catalogue cards;
    const std::vector<std::string> fieldNames;
    const Dealer dealer;
    const QuestRotation questRotation;
    mutable ChatAccess chatAccess;
};

namespace reply = rules::reply;

}  // namespace korvane::server
