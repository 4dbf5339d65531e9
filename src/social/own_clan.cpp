// The controller's part in clans: founding one, and showing the player's own.
#include "social/own_clan.h"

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
#include "rules/words.h"

namespace korvane {

namespace field = rules::field;

void GameManager::describeClans(Description<GameManager>& type) {
    type.field("badges", &GameManager::clan, &OwnClan::badges);
    type.field("clanname", &GameManager::clan, &OwnClan::clanname);
    type.field("clanslogan", &GameManager::clan, &OwnClan::clanslogan);
    type.field("clanpoints", &GameManager::clan, &OwnClan::clanpoints);
    type.field("clantype", &GameManager::clan, &OwnClan::clantype);
    type.field("clanlocation", &GameManager::clan, &OwnClan::clanlocation);
    type.field("clanbadge", &GameManager::clan, &OwnClan::clanbadge);
    type.field("clanmsg", &GameManager::clan, &OwnClan::clanmsg);
    type.field("clanMembers", &GameManager::clan, &OwnClan::clanMembers);
    type.field("tabCreate", &GameManager::clan, &OwnClan::tabCreate);
    type.field("clanBadgeSprite", &GameManager::clan, &OwnClan::clanBadgeSprite);
    type.state("clanName", [](const GameManager& gm) { return gm.playerEntries.clanName; });
    type.method("cclan", &GameManager::cclan);
}

Part<OwnClan> makeOwnClan(GameManager& controller) {
    return {new OwnClan(controller), [](OwnClan* clan) { delete clan; }};
}

void GameManager::cclan() {
    clan->cclan();
}

Routine GameManager::executeCreateClan() {
    return clan->executeCreateClan();
}

void GameManager::enterClan(const std::string& name, int badge) {
    clan->enterClan(name, badge);
}

void GameManager::showBadge(Picture& picture, int badge) const {
    clan->showBadge(picture, badge);
}

void GameManager::showClanMessage(std::string_view textKey) const {
    clan->showClanMessage(textKey);
}

void GameManager::showOwnClan() {
    clan->showOwnClan();
}

void OwnClan::cclan() {
    const std::array<std::string_view, 6> values{clanname->text(),   clanslogan->text(),   clantype->text(),
                                                 clanpoints->text(), clanlocation->text(), clanbadge->text()};
    if (std::ranges::any_of(values, &std::string_view::empty) || !clanCreation.done()) return;
    if (controller.Coins < rules::clanCreationCoins) return showClanMessage("clanNeedsCoins");
    if (!rules::isClanName(clanname->text())) return showClanMessage("clanNameRule");
    clanCreation = controller.start(executeCreateClan());
}

Routine OwnClan::executeCreateClan() {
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

    if (trim(split(request.text(), ',').front()) != rules::reply::done) {
        showClanMessage(request.failed() ? "clanCreateFailed" : "clanNameTaken");
        co_return;
    }
    showClanMessage("clanCreated");
    controller.Coins = std::max(0, controller.Coins - rules::clanCreationCoins);
    controller.showBalances();
    controller.updateDB();
    enterClan(name, rules::parseBadgeWord(badge).value_or(0));
}

void OwnClan::enterClan(const std::string& name, int badge) {
    auto& preferences = controller.service<Preferences>();
    storeClanChannels(preferences, name);
    preferences.setText(preference::clanName, name);
    controller.playerEntries.clanName = name;
    controller.playerEntries.clanBadge = badge;
    showOwnClan();
    controller.setMyAC(controller.strings(field::teamPlayerAchievement), GameManager::achievementGems,
                       GameManager::achievementExperience);
}

void OwnClan::showOwnClan() {
    tabCreate->hide();
    showBadge(*clanBadgeSprite, controller.playerEntries.clanBadge);
    for (const auto& child : clanMembers->children()) child->show();
}

void OwnClan::showBadge(Picture& picture, int badge) const {
    if (badge >= 1 && badge <= std::ssize(badges)) picture.setSprite(badges[badge - 1]);
}

void OwnClan::showClanMessage(std::string_view textKey) const {
    clanmsg->show();
    clanmsg->setSiblingIndex(clanmsg->parent()->childCount());
    clanmsg->descendant("clanmsgText")->get<Label>()->setText(tableText(controller.app(), textKey));
}

}  // namespace korvane
