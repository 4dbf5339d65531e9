// The part of GameManager that prepares an arena.

#include "account/game_manager.h"
#include "account/global_control.h"
#include "account/preference_keys.h"
#include "battle/hand/hand_button.h"
#include "battle/hud/result_dialog.h"
#include "battle/random_match.h"
#include "engine/audio/audio.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "platform/preferences.h"
#include "platform/rooms/rooms.h"
#include "units/card_holder.h"
#include "units/contract.h"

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
        type.state(name, [member](GameManager& gm) { return gm.battle.*member; });
    };
    state("selectedCard", &Battle::selectedCard);
    state("tempCrowns", &Battle::tempCrowns);
    state("enemyCrowns", &Battle::enemyCrowns);
    state("suddenDeath", &Battle::suddenDeath);
    state("evaluatedBattle", &Battle::evaluatedBattle);
    state("enTP", &Battle::enTP);

    type.method("getPlayerInfo", &GameManager::getPlayerInfo).remote();
    type.method("purge", &GameManager::purge);
}

void GameManager::chooseArena() {
    get<RandomMatch>()->setmeUp();
}

void GameManager::setUpMatch() {
    const GlobalControl& global = GlobalControl::Instance(app());
    RoomView& view = *get<RoomView>();
    view.callAll("getPlayerInfo", view.id(), global.tp, global.playerLevel);

    // An opponent who left during the load has no name.
    const Rooms& rooms = service<Rooms>();
    const auto others = rooms.otherPlayers();
    showNames(others.empty() ? "" : replaceAll(rooms.textOf(others.front()), "(master)", ""));
}

void GameManager::setUpTraining() {
    showNames(std::string(trainerName));
}

void GameManager::showNames(const std::string& opponent) {
    const Preferences& preferences = service<Preferences>();
    battle.opponentsName = scene().find<Label>("opponentName");
    battle.opponentsName->setText(opponent);
    scene().find<Label>("clanName")->setText(preferences.text(preference::clanName));

    const bool red = localSide(app()) == Side::Red;
    (red ? battle.sideRedName : battle.sideBlueName)->setText(preferences.text(preference::playerName));
    (red ? battle.sideBlueName : battle.sideRedName)->setText(opponent);
}

/// This client's own call comes first, and the opponent's overwrites it.
void GameManager::getPlayerInfo(int /*viewid*/, int trophies, int otherplayer) {
    battle.enTP = trophies;
    GlobalControl::Instance(app()).enLvl = otherplayer;
}

void GameManager::ChangeCard(Object& card) {
    battle.selectedCard = card;
    battle.spawnAble = card.get<Troop>()->troop;
    battle.elixirCost = static_cast<float>(battle.spawnAble.get<infoHolder>().elixirCost);
}

}  // namespace korvane
