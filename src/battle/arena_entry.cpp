// The part of the battle that prepares an arena.

#include "account/kept_state.h"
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

// Stands in for the opponent's name in training, where no other player is asked for one.
constexpr std::string_view trainerName = "Trainer Oskeld";

}  // namespace

void Battle::describe(Description<Battle>& type) {
    type.field("sideBlueName", &Battle::sideBlueName);
    type.field("sideRedName", &Battle::sideRedName);
    type.field("blueCrowns", &Battle::blueCrowns);
    type.field("redCrowns", &Battle::redCrowns);
    type.field("winMessage", &Battle::winMessage);
    type.field("otMessage", &Battle::otMessage);
    type.field("applause", &Battle::applause);

    type.state("selectedCard", &Battle::selectedCard);
    type.state("tempCrowns", &Battle::tempCrowns);
    type.state("enemyCrowns", &Battle::enemyCrowns);
    type.state("suddenDeath", &Battle::suddenDeath);
    type.state("evaluatedBattle", &Battle::evaluatedBattle);
    type.state("enTP", &Battle::enTP);

    // The string has to match the one that setUpMatch passes to callOthers, as that is how the
    // other client's call finds this method.
    type.method("getPlayerInfo", &Battle::getPlayerInfo).remote();
    type.method("lastBlow", &Battle::lastBlow).remote();
    type.method("purge", &Battle::purge);
}

// The opponent's message may arrive before this runs. opponentKnown is then already set, and the
// values received are kept instead of being overwritten with the player's own.
void Battle::setUpMatch() {
    const KeptState& global = KeptState::Instance(controller.app());
    // Until the opponent's own arrives, the opponent counts as the player's equal.
    if (!opponentKnown) takeOpponent(global.tp, global.playerLevel);
    RoomView& view = *controller.get<RoomView>();
    // The id fills the viewid parameter, which the receiver ignores.
    view.callOthers("getPlayerInfo", view.id(), global.tp, global.playerLevel);

    // An opponent who left during the load has no name.
    const Rooms& rooms = controller.service<Rooms>();
    const auto others = rooms.otherPlayers();
    showNames(others.empty() ? "" : replaceAll(rooms.textOf(others.front()), "(master)", ""));
}

void Battle::setUpTraining() {
    showNames(std::string(trainerName));
}

// The player's own name goes to the label of the local side and the opponent's to the other. For a
// red player, sideRedName shows the player and sideBlueName the opponent.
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

void Battle::getPlayerInfo(int /*viewid*/, int trophies, int otherplayer) {
    // Only the opponent sends it. A second would change what one client alone sees of the opponent.
    if (std::exchange(opponentKnown, true)) return;
    // The numbers come from another client, so they are brought into range before use: -20
    // trophies become 0, and level 0 becomes 1.
    takeOpponent(std::max(trophies, 0), std::clamp(otherplayer, 1, rules::highestPlayerLevel));
    // On a slow line it comes after the towers have taken their strength.
    const auto [left, right, king] = names::towersOf(opposite(localSide(controller.app())));
    // This has to follow takeOpponent, so that enLvl already holds the new level when the three
    // enemy towers are told of it.
    for (const auto tower : {left, right, king}) controller.scene().find<towerL>(tower)->levelArrived();
}

// The trophies stay with this battle, while the level goes to the shared KeptState.
void Battle::takeOpponent(int trophies, int level) {
    enTP = trophies;
    KeptState::Instance(controller.app()).enLvl = level;
}

// Sets the card, its template and its price together, because the deploy area reads all three.
// Playing the card clears selectedCard alone, so spawnAble and elixirCost keep the last card's
// values and mean something only while selectedCard is set.
void Battle::ChangeCard(Object& card) {
    selectedCard = card;
    spawnAble = card.get<Troop>()->troop;
    elixirCost = static_cast<float>(spawnAble.get<infoHolder>().elixirCost);
}

}  // namespace korvane
