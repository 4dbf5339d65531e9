/*
 * Asks the backend for clans, fills one row for each record, and lets the player join from a row.
 * A join first writes the clan's name into the account, then posts the request and hands the wait
 * to a routine that the account runs. That routine ends in one of two ways: it clears the name
 * again, or it has `OwnClan` enter the clan. Between filling and tapping, the row's own labels
 * hold the clan's name and member count.
 */
#include "social/clan_search.h"

#include "account/account.h"
#include "account/backend_form.h"
#include "account/language.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "rules/clans.h"
#include "rules/names.h"
#include "social/own_clan.h"

namespace korvane {
namespace {

// Must agree with the indexes that `fillRow` reads, 0 to 5.
constexpr std::size_t clanFields = 6;
constexpr std::string_view popUpTag = "chatmessage";
constexpr double popUpSeconds = 5;

}  // namespace

void searchClans::describe(Description<searchClans>& type) {
    type.base<RecordList>();
    type.field("uSearchClans", &searchClans::uSearchClans).required();
    type.method("search", &searchClans::search);
}

void searchClans::search() {
    showReplyTo(BackendForm(app(), hash, tempName()).post(uSearchClans), clanFields);
}

void searchClans::fillRow(Object& row, const Record& record) {
    row.get<clanResult>()->getInfo(record[0], record[1], record[2], record[3], record[4], record[5]);
}

void clanResult::describe(Description<clanResult>& type) {
    type.field("clanNM", &clanResult::clanNM).required();
    type.field("membersHas", &clanResult::membersHas).required();
    type.field("trophiesNeed", &clanResult::trophiesNeed).required();
    type.field("clanSlogan", &clanResult::clanSlogan).required();
    type.field("clanBadgeSprite", &clanResult::clanBadgeSprite).required();
    type.field("uJoinClan", &clanResult::uJoinClan).required();
    type.field("hash", &clanResult::hash).required();
    type.field("chatMessage", &clanResult::chatMessage).required();
    type.method("joinClan", &clanResult::joinClan);
}

// `joinClan` later reads the name and the member count back from these labels, so both must be
// shown exactly as the backend sent them. A badge that cannot be parsed becomes number 0.
void clanResult::getInfo(const std::string& /*founder*/, const std::string& clanName, const std::string& MemberHas,
                         const std::string& badge, const std::string& cups, const std::string& slogan) {
    clanNM->setText(clanName);
    membersHas->setText(MemberHas);
    trophiesNeed->setText(cups);
    clanSlogan->setText(slogan);
    badgeNumber = rules::parseBadgeWord(badge).value_or(0);
    OwnClan::of(scene()).showBadge(*clanBadgeSprite, badgeNumber);
}

// The checks go from cheap to final: a player who has a clan, or a clan with `mostClanMembers` or
// more, gets a pop-up and nothing is posted. A member count that is not a number ends the tap
// silently.
void clanResult::joinClan() {
    Account& gm = Account::of(scene());
    if (!gm.playerEntries.clanName.empty()) return showPopUp("clanAlreadyMember");
    const auto members = parseInt(membersHas->text());
    if (!members) return;
    if (*members >= rules::mostClanMembers) return showPopUp("clanFull");

    // Set at once, so that a second tap posts nothing.
    const std::string clan = gm.playerEntries.clanName = clanNM->text();
    const Request request = BackendForm(app(), hash, gm.tempName).add(rules::field::clanName, clan).post(uJoinClan);
    gm.start(startjoinClan(gm, request, clan, badgeNumber));
}

// `clan` and `badge` are taken by value, so the routine still has them when the row that started
// it is gone.
Routine clanResult::startjoinClan(Account& gm, Request request, std::string clan, int badge) {
    co_await request;
    if (request.failed()) {
        // Undoes the name that `joinClan` set before posting. Without this the player would count
        // as a member, and each further tap would be refused.
        gm.playerEntries.clanName.clear();
        gm.topic<OwnClan>().showClanMessage("clanJoinFailed");
    } else {
        gm.topic<OwnClan>().enterClan(clan, badge);
    }
}

// Puts the message right below the tapped row, as its next sibling. The removal goes by tag and
// not by the object just made, so it also reaches earlier pop-ups that are still on show, and the
// `chatMessage` template needs that tag to be removed here.
void clanResult::showPopUp(std::string_view textKey) const {
    Object& popUp = scene().create(chatMessage, {.parent = object().parent()});
    popUp.setSiblingIndex(object().siblingIndex() + 1);
    popUp.getInChildren<Label>()->setText(tableText(app(), textKey));
    for (const auto& shown : scene().findAllByTag(popUpTag)) shown->removeAfter(popUpSeconds);
}

}  // namespace korvane
