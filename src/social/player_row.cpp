/*
 * Shows one player in a row and opens the guest profile on a tap. The same row serves two sources:
 * the leaderboard passes its values to `getInfo` and leaves `info` empty, while a friend's record
 * sits in `info` and reaches the labels through `getInfoFB`. Whoever creates the row must also set
 * `guestProfileGO`, which both kinds of tap use.
 */
#include "social/player_row.h"

#include "account/account.h"
#include "account/language.h"
#include "engine/scene/description.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "rules/names.h"
#include "social/own_clan.h"

namespace korvane {
namespace {

// The order is that of the record, as each name is an index into `info`: `Trophies` reads
// `info[3]` and `Id` reads `info[10]`. A name inserted in between shifts all that follow.
enum FriendField { Name, Badge, Clan, Trophies, Arena, Level, Wins, CardsFound, HighestTrophies, ClanTag, Id };

}  // namespace

void leaderboardResult::describe(Description<leaderboardResult>& type) {
    type.field("memberName", &leaderboardResult::memberName).required();
    type.field("memberClanName", &leaderboardResult::memberClanName).required();
    type.field("memberTrophies", &leaderboardResult::memberTrophies).required();
    type.field("memberRank", &leaderboardResult::memberRank);
    type.field("clanBadgeSprite", &leaderboardResult::clanBadgeSprite).required();
    type.field("fbPicture", &leaderboardResult::fbPicture);
}

void leaderboardResult::onCreate() {
    // `info` is looked at on the tap, not here, because it can be filled after the row is created.
    get<Button>()->onClick.listen(*this, [this] { info.empty() ? enableProfile() : enableProfileFB(); });
}

void leaderboardResult::getInfo(const std::string& userID, const std::string& value, const std::string& rank,
                                const std::string& clanName, const std::string& badge) {
    memberName->setText(userID);
    memberClanName->setText(clanName.empty() ? tableText(app(), "noClan") : clanName);
    memberTrophies->setText(value);
    // The rank label is the one label that a template may lack.
    if (memberRank) memberRank->setText(rank);
    // A badge word that cannot be parsed shows badge 1. Without a clan the picture is hidden,
    // whatever it holds.
    OwnClan::of(scene()).showBadge(*clanBadgeSprite, rules::parseBadgeWord(badge).value_or(1));
    clanBadgeSprite->object().setShown(!clanName.empty());
}

void leaderboardResult::getInfoFB() {
    getInfo(infoAt(Name), infoAt(Trophies), "", infoAt(Clan), infoAt(Badge));
}

void leaderboardResult::enableProfile() {
    guestProfileGO->show();
    guestProfileGO->get<guestProfile>()->showProfile(profile());
}

void leaderboardResult::enableProfileFB() {
    guestProfileGO->show();
    guestProfileGO->get<guestProfile>()->getInfoFB(object());
}

// Name and trophies come from the labels, so they are there for both kinds of row. The rest comes
// from `info` and is empty on the leaderboard.
PlayerProfile leaderboardResult::profile() const {
    return {.name = memberName->text(),
            .trophies = memberTrophies->text(),
            .level = infoAt(Level),
            .wins = infoAt(Wins),
            .cardsFound = infoAt(CardsFound),
            .highestTrophies = infoAt(HighestTrophies),
            .arena = infoAt(Arena),
            .clanTag = infoAt(ClanTag)};
}

std::string leaderboardResult::friendId() const {
    return infoAt(Id);
}

}  // namespace korvane
