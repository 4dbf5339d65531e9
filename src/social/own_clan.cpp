// The controller's part in clans: founding one, and showing the player's own.
#include "social/own_clan.h"

#include "account/account.h"
#include "account/backend_form.h"
#include "account/language.h"
#include "account/preference_keys.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/text_field.h"
#include "platform/preferences.h"
#include "rules/clans.h"
#include "rules/names.h"
#include "rules/words.h"

namespace korvane {

namespace field = rules::field;

void OwnClan::describe(Description<OwnClan>& type) {
    type.field("badges", &OwnClan::badges);
    type.field("clanname", &OwnClan::clanname);
    type.field("clanslogan", &OwnClan::clanslogan);
    type.field("clanpoints", &OwnClan::clanpoints);
    type.field("clantype", &OwnClan::clantype);
    type.field("clanlocation", &OwnClan::clanlocation);
    type.field("clanbadge", &OwnClan::clanbadge);
    type.field("clanmsg", &OwnClan::clanmsg);
    type.field("clanMembers", &OwnClan::clanMembers);
    type.field("tabCreate", &OwnClan::tabCreate);
    type.field("clanBadgeSprite", &OwnClan::clanBadgeSprite);
    // Reads the player's entries, not the `clanname` field of the form.
    type.state("clanName", [](const OwnClan& clan) { return clan.controller.playerEntries.clanName; });
    type.method("cclan", &OwnClan::cclan);
}

// The checks run from silent to spoken: an empty field or a creation still under way ends the call
// without a message, while too few coins or a bad name shows one. Nothing is sent until all have
// passed.
void OwnClan::cclan() {
    const std::array<std::string_view, 6> values{clanname->text(),   clanslogan->text(),   clantype->text(),
                                                 clanpoints->text(), clanlocation->text(), clanbadge->text()};
    // The handle of the last creation blocks a second tap while the first request runs, which
    // could otherwise found and charge twice.
    if (std::ranges::any_of(values, &std::string_view::empty) || !clanCreation.done()) return;
    if (controller.Coins < rules::clanCreationCoins) return showClanMessage("clanNeedsCoins");
    if (!rules::isClanName(clanname->text())) return showClanMessage("clanNameRule");
    clanCreation = controller.start(executeCreateClan());
}

// Sends the form, then charges the coins and enters the clan only after the backend has confirmed.
// On any other answer the balance and the entries stay as they were.
Routine OwnClan::executeCreateClan() {
    // Name and badge are copied before the wait, because the player can edit the form while the
    // request runs. The clan entered is then the one that was sent.
    const std::string name = clanname->text();
    const std::string badge = clanbadge->text();
    const Request request = BackendForm(controller.app(), controller.hash, controller.tempName)
                                .add(field::clanName, name)
                                .add(field::clanSlogan, clanslogan->text())
                                .add(field::clanType, clantype->text())
                                .add(field::trophies, clanpoints->text())
                                .add(field::clanLocation, clanlocation->text())
                                .add(field::clanBadge, badge)
                                .post(controller.addresses.uCreateclan);
    co_await request;

    // Only the part before the first comma decides, without the white space around it.
    if (trim(split(request.text(), ',').front()) != rules::reply::done) {
        // A request that failed gets its own message; every other answer that is not the
        // confirmation is shown as a taken name.
        showClanMessage(request.failed() ? "clanCreateFailed" : "clanNameTaken");
        co_return;
    }
    showClanMessage("clanCreated");
    // The balance may have changed during the wait, so it is held at zero or above. It is lowered
    // before the calls below, which then work with the new amount.
    controller.Coins = std::max(0, controller.Coins - rules::clanCreationCoins);
    controller.showBalances();
    controller.updateDB();
    enterClan(name, rules::parseBadgeWord(badge).value_or(0));
}

// The entries must be set before `showOwnClan`, which reads the badge from them. The name goes
// both to the preferences and to the entries.
void OwnClan::enterClan(const std::string& name, int badge) {
    auto& preferences = controller.service<Preferences>();
    storeClanChannels(preferences, name);
    preferences.setText(preference::clanName, name);
    controller.playerEntries.clanName = name;
    controller.playerEntries.clanBadge = badge;
    showOwnClan();
    controller.setMyAC(controller.strings(field::teamPlayerAchievement), Account::achievementGems,
                       Account::achievementExperience);
}

// Takes the badge from the player's entries, so it serves a new member and one who already had a
// clan alike.
void OwnClan::showOwnClan() {
    tabCreate->hide();
    showBadge(*clanBadgeSprite, controller.playerEntries.clanBadge);
    for (const auto& child : clanMembers->children()) child->show();
}

void OwnClan::showBadge(Picture& picture, int badge) const {
    // With three pictures, badge 1 shows `badges[0]` and badge 3 shows `badges[2]`, while 0 and 4
    // change nothing. `enterClan` gets 0 for a badge word that cannot be parsed.
    if (badge >= 1 && badge <= std::ssize(badges)) picture.setSprite(badges[badge - 1]);
}

void OwnClan::showClanMessage(std::string_view textKey) const {
    clanmsg->show();
    // Moves the box behind its siblings in the parent's order.
    clanmsg->setSiblingIndex(clanmsg->parent()->childCount());
    clanmsg->descendant("clanmsgText")->get<Label>()->setText(tableText(controller.app(), textKey));
}

}  // namespace korvane
