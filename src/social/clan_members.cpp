/*
 * Lists the members of the player's clan and lets the player leave it. searchMembers posts the
 * clan's name and has the reply cut into records, and fillRow hands each one as a profile to the
 * memberResult of its row, which keeps it for the profile window. leaveClan works on the same clan
 * name in the account: it empties the name before posting and puts it back if the request fails.
 */
#include "social/clan_members.h"

#include "account/account.h"
#include "account/backend_form.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "social/own_clan.h"

namespace korvane {
namespace {

// Has to equal the number of fields fillRow reads, record[0] to record[9]; a field added to one
// must be added to the other.
constexpr std::size_t memberFields = 10;

}  // namespace

void searchMembers::describe(Description<searchMembers>& type) {
    type.base<RecordList>();
    type.field("uSearchClansMembers", &searchMembers::uSearchClansMembers).required();
    type.field("guestProfileGO", &searchMembers::guestProfileGO).required();
}

void searchMembers::search() {
    const std::string& clan = Account::of(scene()).playerEntries.clanName;
    showReplyTo(BackendForm(app(), hash, tempName()).add(rules::field::clanName, clan).post(uSearchClansMembers),
                memberFields);
}

void searchMembers::fillRow(Object& row, const Record& record) {
    const PlayerProfile member{.name = record[0],
                               .trophies = record[1],
                               .level = record[2],
                               .wins = record[3],
                               .favouriteCard = record[4],
                               .cardsFound = record[5],
                               .highestTrophies = record[6],
                               .donations = record[7],
                               .arena = record[8],
                               .clanTag = record[9]};
    // The rank is the row's place among its siblings: index 0 shows as 1.
    row.get<memberResult>()->getInfo(member, row.siblingIndex() + 1);
    // memberResult does not describe this reference as a field, so it is set here, and
    // enableProfile depends on it.
    row.get<memberResult>()->guestProfileGO = guestProfileGO;
}

void memberResult::describe(Description<memberResult>& type) {
    type.field("memberRank", &memberResult::memberRank).required();
    type.field("memberName", &memberResult::memberName).required();
    type.field("memberLevel", &memberResult::memberLevel).required();
    type.field("memberTrophies", &memberResult::memberTrophies).required();
    type.field("memberDonations", &memberResult::memberDonations).required();
    type.method("enableProfile", &memberResult::enableProfile);
}

void memberResult::getInfo(PlayerProfile shown, int rank) {
    // `shown` has been moved from after this line, so the labels read from `member`.
    member = std::move(shown);
    memberRank->setText(std::to_string(rank));
    memberName->setText(member.name);
    memberLevel->setText(member.level);
    memberTrophies->setText(member.trophies);
    memberDonations->setText(member.donations);
}

void memberResult::enableProfile() {
    guestProfileGO->show();
    // Passes the row's object and not the profile.
    guestProfileGO->get<guestProfile>()->getInfo(object());
}

void leaveClan::describe(Description<leaveClan>& type) {
    type.field("uLeaveClan", &leaveClan::uLeaveClan).required();
    type.field("hash", &leaveClan::hash).required();
    type.field("tabCreate", &leaveClan::tabCreate).required();
    type.field("tabClan", &leaveClan::tabClan).required();
    type.field("onLeft", &leaveClan::onLeft);
    type.method("leavetheclan", &leaveClan::leavetheclan);
}

void leaveClan::leavetheclan() {
    // Forgotten at once, so that a second tap posts nothing.
    const std::string clanname = std::exchange(Account::of(scene()).playerEntries.clanName, "");
    // An empty name means there is no clan to leave, or that a request to leave is already under
    // way.
    if (!clanname.empty()) start(leaveC(clanname));
}

// Takes the name by value, because the routine outlives the call in leavetheclan and a reference
// to that local would dangle after the wait.
Routine leaveClan::leaveC(std::string clanname) {
    Account& gm = Account::of(scene());
    const Request request =
        BackendForm(app(), hash, gm.tempName).add(rules::field::clanName, clanname).post(uLeaveClan);
    co_await request;
    if (request.failed()) {
        // Undoes the early clearing, so that the player still counts as a member and can try
        // again.
        gm.playerEntries.clanName = clanname;
        gm.topic<OwnClan>().showClanMessage("clanLeaveFailed");
        co_return;
    }
    // On success the name stays empty, as leavetheclan left it, and the view changes from the clan
    // to the creation tab.
    onLeft();
    for (const auto& child : tabClan->children()) child->hide();
    tabCreate->show();
}

}  // namespace korvane
