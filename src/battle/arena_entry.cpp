// The part of the battle that prepares an arena.

#include "account/game_manager.h"
#include "account/global_control.h"
#include "account/preference_keys.h"
#include "battle/battle.h"
#include "battle/hand/hand_button.h"
#include "battle/hud/result_dialog.h"
#include "battle/random_match.h"
#include "engine/audio/audio.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "platform/preferences.h"
#include "platform/rooms/rooms.h"
#include "rules/progression.h"
#include "units/card_holder.h"
#include "units/contract.h"
#include "units/tower.h"

namespace korvane {
namespace {

constexpr std::string_view trainerName = "Trainer Oskeld";

}  // namespace

void GameManager::describeBattle(Description<GameManager>& type) {
    const auto field = [&](std::string_view name, auto member) { type.field(name, &GameManager::battle, member); };
    field("sideBlueName", &Battle::sideBlueName);
    field("sideRedName", &Battle::sideRedName);
    field("blueCrowns", &Battle::blueCrowns);
    field("redCrowns", &Battle::redCrowns);
    field("winMessage", &Battle::winMessage);
    field("otMessage", &Battle::otMessage);
    field("applause", &Battle::applause);

    const auto state = [&](std::string_view name, auto member) {
        type.state(name, [member](GameManager& gm) { return (*gm.battle).*member; });
    };
    state("selectedCard", &Battle::selectedCard);
    state("tempCrowns", &Battle::tempCrowns);
    state("enemyCrowns", &Battle::enemyCrowns);
    state("suddenDeath", &Battle::suddenDeath);
    state("evaluatedBattle", &Battle::evaluatedBattle);
    state("enTP", &Battle::enTP);

    type.method("getPlayerInfo", &GameManager::getPlayerInfo).remote();
    type.method("lastBlow", &GameManager::lastBlow).remote();
    type.method("purge", &GameManager::purge);
}

void GameManager::chooseArena() {
    get<RandomMatch>()->setmeUp();
}

Part<Battle> makeBattle(GameManager& controller) {
    return {new Battle(controller), [](Battle* battle) { delete battle; }};
}

void GameManager::setUpMatch() {
    battle->setUpMatch();
}

void GameManager::setUpTraining() {
    battle->setUpTraining();
}

void GameManager::getPlayerInfo(int /*viewid*/, int trophies, int otherplayer) {
    battle->getPlayerInfo(trophies, otherplayer);
}

void GameManager::ChangeCard(Object& card) {
    battle->ChangeCard(card);
}

void Battle::setUpMatch() {
    const GlobalControl& global = GlobalControl::Instance(controller.app());
    // Until the opponent's own arrives, the opponent counts as the player's equal.
    if (!opponentKnown) takeOpponent(global.tp, global.playerLevel);
    RoomView& view = *controller.get<RoomView>();
    view.callOthers("getPlayerInfo", view.id(), global.tp, global.playerLevel);

    // An opponent who left during the load has no name.
    const Rooms& rooms = controller.service<Rooms>();
    const auto others = rooms.otherPlayers();
    showNames(others.empty() ? "" : replaceAll(rooms.textOf(others.front()), "(master)", ""));
}

void Battle::setUpTraining() {
    showNames(std::string(trainerName));
}

void Battle::showNames(const std::string& opponent) {
    const Preferences& preferences = controller.service<Preferences>();
    Scene& scene = controller.scene();
    opponentsName = scene.find<Label>("opponentName");
    opponentsName->setText(opponent);
    scene.find<Label>("clanName")->setText(preferences.text(preference::clanName));

    const bool red = localSide(controller.app()) == Side::Red;
    (red ? sideRedName : sideBlueName)->setText(preferences.text(preference::playerName));
    (red ? sideBlueName : sideRedName)->setText(opponent);
}

void Battle::getPlayerInfo(int trophies, int otherplayer) {
    // Only the opponent sends it. A second would change what one client alone sees of the opponent.
    if (std::exchange(opponentKnown, true)) return;
    takeOpponent(std::max(trophies, 0), std::clamp(otherplayer, 1, rules::highestPlayerLevel));
    // On a slow line it comes after the towers have taken their strength.
    const auto [left, right, king] = names::towersOf(opposite(localSide(controller.app())));
    for (const auto tower : {left, right, king}) controller.scene().find<towerL>(tower)->levelArrived();
}

void Battle::takeOpponent(int trophies, int level) {
    enTP = trophies;
    GlobalControl::Instance(controller.app()).enLvl = level;
}

void Battle::ChangeCard(Object& card) {
    selectedCard = card;
    spawnAble = card.get<Troop>()->troop;
    elixirCost = static_cast<float>(spawnAble.get<infoHolder>().elixirCost);
}

}  // namespace korvane
