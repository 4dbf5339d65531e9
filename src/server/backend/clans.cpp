// The clan requests. A list reply ends each record with a dot and parts its fields with commas.

#include "rules/clans.h"

#include <algorithm>

#include <fmt/format.h>

#include "rules/field_names.h"
#include "rules/names.h"
#include "rules/trophies.h"
#include "server/backend/account_store.h"
#include "server/backend/backend.h"
#include "server/backend/clan_store.h"

namespace korvane::server {
namespace {

namespace field = rules::field;

constexpr int clansListed = 100;
constexpr int longestLabel = 64;
constexpr int highestBadge = 99;
constexpr Range requiredTrophies{0, 1'000'000};

/// Blanks out what would split a reply or a line.
std::string fitForReplies(std::string text) {
    // The byte must be unsigned: where char is signed, the bytes of letters beyond ASCII would be
    // negative, count as less than a space and be blanked out. "Go, team." becomes "Go  team",
    // with the last blank trimmed.
    const auto splits = [](unsigned char byte) { return byte == ',' || byte == '.' || byte < ' '; };
    std::ranges::replace_if(text, splits, ' ');
    return std::string(trim(text));
}

// Call it in the transaction that adds the member, so that the check and the insertion belong
// together.
void requireClanless(Sql& sql, const Account& player) {
    if (clanOf(sql, player)) throw Refusal(Status::Conflict, "the player is in a clan already");
}

Clan requireClanOf(Sql& sql, const Account& player) {
    auto clan = clanOf(sql, player);
    if (!clan) throw Refusal(Status::Conflict, "the player is in no clan");
    return std::move(*clan);
}

}  // namespace

// Checks all fields before the transaction starts. Slogan, type and location are made to fit,
// while the name is taken as it stands and has to pass the rule for clan names.
std::string Backend::createClan(const Request& request) const {
    Clan clan{.name = request.text(named(field::clanName)),
              .slogan = fitForReplies(request.text(named(field::clanSlogan), rules::longestClanSlogan)),
              .type = fitForReplies(request.text(named(field::clanType), longestLabel)),
              .location = fitForReplies(request.text(named(field::clanLocation), longestLabel)),
              .trophies = request.whole(named(field::trophies), requiredTrophies),
              .badge = rules::parseBadgeWord(request.text(named(field::clanBadge))).value_or(0)};
    if (!rules::isClanName(clan.name)) refuseField(named(field::clanName), "breaks the rule for clan names");
    // A badge word that can't be parsed has become 0 above, so this refuses it together with
    // badges over the highest.
    if (clan.badge == 0 || clan.badge > highestBadge) refuseField(named(field::clanBadge), "is no badge");

    return database.transact([&](Sql& sql) {
        const Account founder = activeCallerOf(sql, request);
        requireClanless(sql, founder);
        // The lookup ignores case, so an existing "Foxes" also blocks "FOXES". This is an ordinary
        // reply and not a refusal.
        if (loadClan(sql, clan.name)) return reply::nameTaken;
        clan.founder = founder.name;
        insertClan(sql, clan);
        addMember(sql, clan, founder);
        return reply::done;
    });
}

std::string Backend::searchClans(const Request& request) const {
    return database.transact([&](Sql& sql) {
        callerOf(sql, request);
        std::string text;
        // Each record has six fields. A clan founded by Mia, named Foxes, with 12 members starts
        // with "Mia,Foxes,12,". With no clans the reply is empty.
        for (const Clan& clan : listClans(sql, clansListed)) {
            text += fmt::format("{},{},{},{},{},{}.", clan.founder, clan.name, clan.members,
                                rules::badgeWord(clan.badge), clan.trophies, clan.slogan);
        }
        return text;
    });
}

std::string Backend::joinClan(const Request& request) const {
    const std::string& name = request.text(named(field::clanName));
    database.transact([&](Sql& sql) {
        const Account player = activeCallerOf(sql, request);
        requireClanless(sql, player);
        const auto clan = loadClan(sql, name);
        if (!clan) throw Refusal(Status::NotFound, "there is no such clan");
        // The count comes from the same transaction as the insertion below. A clan one short of
        // the limit takes this player, and the next one is refused.
        if (clan->members >= rules::mostClanMembers) throw Refusal(Status::Conflict, "the clan is full");
        addMember(sql, *clan, player);
    });
    return reply::done;
}

std::string Backend::listMembers(const Request& request) const {
    const std::string& name = request.text(named(field::clanName));
    return database.transact([&](Sql& sql) {
        callerOf(sql, request);
        // An unknown name is not refused: the nameless clan stands in for it, and the reply lists
        // the members found under that.
        const Clan clan = loadClan(sql, name).value_or(Clan{});
        std::string text;
        for (const std::string& id : memberIdsOf(sql, clan)) {
            // `memberIdsOf` joins with the players table, so each id it returns has a row there,
            // and value() counts on that.
            const Account member = loadAccount(sql, id).value();
            text += fmt::format("{},{},{},{},{},{},{},{},{},{}.", member.name, member.trophies, member.level,
                                member.wins, cards[member.favouriteCard()].key, member.cardsHeld(),
                                member.highestTrophies, member.donations, rules::arenaFor(member.trophies), clan.tag());
        }
        return text;
    });
}

std::string Backend::leaveClan(const Request& request) const {
    const std::string& name = request.text(named(field::clanName));
    // Player and clan are handed out of the transaction because the chat needs them afterwards.
    const auto [player, clan] = database.transact([&](Sql& sql) {
        Account player = activeCallerOf(sql, request);
        const Clan clan = requireClanOf(sql, player);
        // The request has to name the clan that the player is in now, so a late request for a
        // former clan can't take them out of a newer one.
        if (lowerCase(clan.name) != lowerCase(name)) throw Refusal(Status::Conflict, "the player is in another clan");
        removeMember(sql, clan, player);
        // What the old clan gave counts for no new one.
        player.requestReceived = 0;
        storeAccount(sql, player);
        return std::pair{player, clan};
    });
    // Comes after the transaction, so the chat hears only of members whose leaving has been
    // stored.
    chatAccess.left(player, clan.name);
    return reply::done;
}

std::string Backend::requestCard(const Request& request) const {
    if (request.text(named(field::requestKind)) != "request") refuseField(named(field::requestKind), "is unknown");
    const auto card = cards.indexOf(request.text(named(field::requestedCard)));
    // Relies on the order of `Rarity`, in which all that may not be requested comes after Rare.
    // The empty case is tested first, since there is no index to read then.
    if (!card || cards[*card].rarity > rules::Rarity::Rare) {
        refuseField(named(field::requestedCard), "is no common or rare card");
    }

    database.transact([&](Sql& sql) {
        Account player = activeCallerOf(sql, request);
        requireClanOf(sql, player);
        player.requestedCard = cards[*card].key;
        // Every request starts from nothing, even one for the same card. Otherwise the copies
        // received for the last request would count towards this one.
        player.requestReceived = 0;
        storeAccount(sql, player);
    });
    return reply::done;
}

std::string Backend::passForChat(const Request& request) const {
    return database.transact([&](Sql& sql) { return chatAccess.secretOf(activeCallerOf(sql, request)); });
}

}  // namespace korvane::server
