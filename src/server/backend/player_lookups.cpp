// From names on the games service, and ids on the social network, to players. A reply has one record for each that was
// asked for, in order, parted by commas; dots part its fields, which are all empty for a stranger.

#include <fmt/format.h>

#include "platform/wire/games_calls.h"
#include "platform/wire/social_calls.h"
#include "rules/names.h"
#include "rules/trophies.h"
#include "rules/words.h"
#include "server/backend/account_store.h"
#include "server/backend/backend.h"
#include "server/backend/clan_store.h"
#include "server/services/identity_store.h"
#include "server/services/social_store.h"

namespace korvane::server {
namespace {

std::string rankedRecord(Sql& sql, const std::string& displayName) {
    const auto identity = identityNamed(sql, displayName);
    const auto player = identity ? loadAccount(sql, identity->player) : std::nullopt;
    // Two dots part three empty fields. The record has to be there even for a stranger, since the
    // asker matches records to names by their position.
    if (!player) return "..";
    const Clan clan = clanOf(sql, *player).value_or(Clan{});
    return fmt::format("{}.{}.{}", player->name, clan.name, rules::badgeWord(clan.badge));
}

std::string friendRecord(Sql& sql, const std::string& socialId) {
    const auto player = loadAccount(sql, playerOfSocialId(sql, socialId));
    // Ten dots for eleven empty fields, the social id among them. A field added to the format
    // below needs another dot here.
    if (!player) return "..........";
    const Clan clan = clanOf(sql, *player).value_or(Clan{});
    return fmt::format("{}.{}.{}.{}.{}.{}.{}.{}.{}.{}.{}", player->name, rules::badgeWord(clan.badge), clan.name,
                       player->trophies, rules::arenaFor(player->trophies), player->level, player->wins,
                       player->cardsHeld(), player->highestTrophies, clan.tag(), socialId);
}

// Overwrites its own copy of the list, entry by entry, which keeps number and order and leaves the
// caller's list as it was. Two strangers in a ranked lookup give "..,..".
std::string recordsOf(Sql& sql, std::vector<std::string> asked, auto recordOf) {
    for (std::string& entry : asked) entry = recordOf(sql, entry);
    return fmt::format("{}", fmt::join(asked, ","));
}

}  // namespace

std::string Backend::lookUpRanked(const Request& request) const {
    const auto displayNames = request.numbered("user", wire::games::mostRows);
    return database.transact([&](Sql& sql) {
        callerOf(sql, request);
        return recordsOf(sql, displayNames, rankedRecord);
    });
}

// Serves two requests. Without a social id it looks up the friends listed; with one it links the
// caller's player to that id and ignores the list.
std::string Backend::linkOrLookUpFriends(const Request& request) const {
    const auto socialIds = request.numbered("user", wire::social::mostFriends);
    return database.transact([&](Sql& sql) -> std::string {
        const Account player = callerOf(sql, request);
        if (!request.has(rules::word::socialId)) return recordsOf(sql, socialIds, friendRecord);

        const std::string& socialId = request.text(rules::word::socialId);
        // The id in the request is only a claim. It must equal the one stored for this device, or
        // a player could be attached to somebody else's id.
        if (socialIdOfDevice(sql, request.device()) != socialId) {
            throw Refusal(Status::Forbidden, "the social id is not this device's");
        }
        attachPlayer(sql, socialId, player.id());
        return reply::done;
    });
}

}  // namespace korvane::server
