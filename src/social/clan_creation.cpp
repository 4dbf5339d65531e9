// The controller's part in clans: founding one, and showing the player's own.
#include "account/backend_form.h"
#include "account/game_manager.h"
#include "account/language.h"
#include "account/preference_keys.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/text_field.h"
#include "platform/preferences.h"
#include "rules/clans.h"
#include "rules/names.h"

namespace korvane {

namespace field = rules::field;

void GameManager::describeClans(Description<GameManager>& type) {
    type.field("badges", &GameManager::badges);
    type.field("clanname", &GameManager::clan, &ClanWidgets::clanname);
    type.field("clanslogan", &GameManager::clan, &ClanWidgets::clanslogan);
    type.field("clanpoints", &GameManager::clan, &ClanWidgets::clanpoints);
    type.field("clantype", &GameManager::clan, &ClanWidgets::clantype);
    type.field("clanlocation", &GameManager::clan, &ClanWidgets::clanlocation);
    type.field("clanbadge", &GameManager::clan, &ClanWidgets::clanbadge);
    type.field("clanmsg", &GameManager::clan, &ClanWidgets::clanmsg);
    type.field("clanMembers", &GameManager::clan, &ClanWidgets::clanMembers);
    type.field("tabCreate", &GameManager::clan, &ClanWidgets::tabCreate);
    type.field("clanBadgeSprite", &GameManager::clan, &ClanWidgets::clanBadgeSprite);
    type.state("clanName", [](const GameManager& gm) { return gm.playerEntries.clanName; });
    type.method("cclan", &GameManager::cclan);
}

// Checks the form and starts the creation. An empty field, or a creation still running, ends it
// without a message, so a second tap posts nothing. Coins come before the name rule, and having
// exactly the price is enough.
void GameManager::cclan() {
    const std::array<std::string_view, 6> values{clan.clanname->text(),     clan.clanslogan->text(),
                                                 clan.clantype->text(),     clan.clanpoints->text(),
                                                 clan.clanlocation->text(), clan.clanbadge->text()};
    if (std::ranges::any_of(values, &std::string_view::empty) || !clanCreation.done()) return;
    if (Coins < rules::clanCreationCoins) return showClanMessage("clanNeedsCoins");
    if (!rules::isClanName(clan.clanname->text())) return showClanMessage("clanNameRule");
    clanCreation = start(executeCreateClan());
}

Routine GameManager::executeCreateClan() {
    // Name and badge are copied before the wait, because the fields can be edited while the
    // request runs; enterClan must get the values that were posted.
    const std::string name = clan.clanname->text();
    const std::string badge = clan.clanbadge->text();
    const Request request = BackendForm(app(), hash, tempName)
                                .add(field::clanName, name)
                                .add(field::clanSlogan, clan.clanslogan->text())
                                .add(field::clanType, clan.clantype->text())
                                .add(field::trophies, clan.clanpoints->text())
                                .add(field::clanLocation, clan.clanlocation->text())
                                .add(field::clanBadge, badge)
                                .post(addresses.uCreateclan);
    co_await request;

    // Only the first comma-separated part counts, so "1,abc" and " 1 " both mean success. For
    // anything else, failed() tells a broken request from an answer that refused the name.
    if (trim(split(request.text(), ',').front()) != "1") {
        showClanMessage(request.failed() ? "clanCreateFailed" : "clanNameTaken");
        co_return;
    }
    showClanMessage("clanCreated");
    // Coins may have been spent since cclan compared them. If the price were 100 and 60 were left,
    // the balance would become 0 and not -40.
    Coins = std::max(0, Coins - rules::clanCreationCoins);
    showBalances();
    updateDB();
    // A badge text that cannot be parsed becomes 0, for which showBadge leaves the picture as it
    // is.
    enterClan(name, rules::parseBadgeWord(badge).value_or(0));
}

// Records the clan and then shows it. The name goes both to the preferences and to playerEntries,
// and the badge must be in playerEntries before showOwnClan, which reads it from there.
void GameManager::enterClan(const std::string& name, int badge) {
    auto& preferences = service<Preferences>();
    storeClanChannels(preferences, name);
    preferences.setText(preference::clanName, name);
    playerEntries.clanName = name;
    playerEntries.clanBadge = badge;
    showOwnClan();
    setMyAC(strings(field::teamPlayerAchievement), achievementGems, achievementExperience);
}

void GameManager::showOwnClan() {
    clan.tabCreate->hide();
    showBadge(*clan.clanBadgeSprite, playerEntries.clanBadge);
    for (const auto& child : clan.clanMembers->children()) child->show();
}

void GameManager::showBadge(Picture& picture, int badge) const {
    // Badges count from 1, so badge 1 is badges[0] and the last valid number equals the size of
    // the list. std::ssize is signed, which keeps the comparison with an int plain.
    if (badge >= 1 && badge <= std::ssize(badges)) picture.setSprite(badges[badge - 1]);
}

// Takes a key of the text table, not the wording itself. The label is looked up by name, so the
// message object needs a descendant called "clanmsgText".
void GameManager::showClanMessage(std::string_view textKey) const {
    clan.clanmsg->show();
    clan.clanmsg->setSiblingIndex(clan.clanmsg->parent()->childCount());
    clan.clanmsg->descendant("clanmsgText")->get<Label>()->setText(tableText(app(), textKey));
}

}  // namespace korvane
