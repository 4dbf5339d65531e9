// The part of GameManager that counts crowns and decides a battle. Each client does so by itself, from its own towers.

#include "account/game_manager.h"
#include "account/global_control.h"
#include "account/preference_keys.h"
#include "account/save_queue.h"
#include "battle/hand/deploy_area.h"
#include "battle/hud/battle_clock.h"
#include "battle/hud/mana_bar.h"
#include "battle/hud/result_dialog.h"
#include "battle/trainer.h"
#include "battle/trophy_rating.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/render/model_view.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "platform/preferences.h"
#include "rules/words.h"
#include "units/contract.h"

namespace korvane {
namespace {

using Verdict = winDialogue::Result::Kind;

constexpr int kingCrowns = 3;  ///< Also the most that a battle is worth.
constexpr float overtimeSeconds = 60;
constexpr double purgeDelay = 1;

/// What follows from the fall of one tower.
struct Fall {
    std::string_view tower;
    Side loser;
    bool GlobalControl::*flag;
    std::array<std::string_view, 2> opens{};      ///< The other side's extra areas; none for a king.
    Asset<Model> GlobalControl::*look = nullptr;  ///< Of the other side's main area.

    bool ofKing() const { return look == nullptr; }
};

using G = GlobalControl;
constexpr Fall falls[] = {
    {rules::blueTowers.left, Side::Blue, &G::tower_l_b, {"extraLeftaRed", "extraLeftbRed"}, &G::areaRed2},
    {rules::blueTowers.right, Side::Blue, &G::tower_r_b, {"extraRightaRed", "extraRightbRed"}, &G::areaRed1},
    {rules::blueTowers.king, Side::Blue, &G::tower_c_b},
    {rules::redTowers.left, Side::Red, &G::tower_l_r, {"extraRightaBlue", "extraRightbBlue"}, &G::areaBlue1},
    {rules::redTowers.right, Side::Red, &G::tower_r_r, {"extraLeftaBlue", "extraLeftbBlue"}, &G::areaBlue2},
    {rules::redTowers.king, Side::Red, &G::tower_c_r},
};

/// Outlines the ground that the player has gained.
void markGains(Scene& scene, const GlobalControl& global, const Fall& fall) {
    const bool red = fall.loser == Side::Blue;
    const bool bothLanes = red ? global.tower_l_b && global.tower_r_b : global.tower_l_r && global.tower_r_r;
    ModelView& outline = *scene.find<ModelView>(names::mainAreaOf(opposite(fall.loser)));
    outline.model = !bothLanes ? global.*fall.look : red ? global.areaRed3 : global.areaBlue3;
    outline.setEnabled(true);
}

std::string withSign(int change) {
    return change >= 0 ? fmt::format("+{}", change) : std::to_string(change);
}

timer& clockOf(const Scene& scene) {
    return *scene.find<timer>(names::clock);
}

}  // namespace

void GameManager::markDead(std::string_view go) {
    const Fall* fall = std::ranges::find(falls, go, &Fall::tower);
    if (battle.evaluatedBattle || fall == std::end(falls)) return;

    GlobalControl& global = GlobalControl::Instance(app());
    global.*fall->flag = true;
    const bool taken = fall->loser != localSide(app());
    (taken ? battle.tempCrowns : battle.enemyCrowns) += fall->ofKing() ? kingCrowns : 1;
    if (taken && !fall->ofKing()) {
        for (const auto area : fall->opens) setSpace(area);
        markGains(scene(), global, *fall);
    }
    showCrowns();
    get<Speaker>()->playOnce(battle.applause);

    // Sudden death begins with equal crowns, so there too the side that took the tower wins.
    if (fall->ofKing() || battle.suddenDeath) taken ? iWon() : iLost();
}

void GameManager::setSpace(std::string_view area) {
    const Ref<Object> opened = scene().find(area);
    opened->get<DotClick>()->setEnabled(true);
    opened->get<Collider>()->setEnabled(true);
}

void GameManager::showCrowns() {
    const bool red = localSide(app()) == Side::Red;
    (red ? battle.redCrowns : battle.blueCrowns)->setText(std::to_string(battle.tempCrowns));
    (red ? battle.blueCrowns : battle.redCrowns)->setText(std::to_string(battle.enemyCrowns));
}

void GameManager::evalBattle() {
    if (battle.tempCrowns == battle.enemyCrowns) return battle.otgiven ? iDraw() : iOvertime();
    battle.tempCrowns > battle.enemyCrowns ? iWon() : iLost();
}

void GameManager::iOvertime() {
    timer& battleClock = clockOf(scene());
    battleClock.time = overtimeSeconds;
    battleClock.timeLeftText->setText("");
    battleClock.screenBlocker->show();
    scene().find<Elixir>(names::manaBar)->ot = true;
    battle.otMessage->show();
    battle.otgiven = true;
    battle.suddenDeath = true;
}

void GameManager::iWon() {
    GlobalControl& global = GlobalControl::Instance(app());
    const int tempTrophies = global.get<myUtils>()->getTrophieCount(battle.enTP, true, global.myside);
    battle.tempCrowns = std::min(battle.tempCrowns, kingCrowns);
    endBattle();
    battle.winMessage->announce({Verdict::Won, service<Preferences>().text(preference::playerName),
                                 global.isTraining ? "0" : withSign(tempTrophies - global.tp), battle.tempCrowns,
                                 battle.enemyCrowns});

    if (!global.isTraining) {
        global.crowns += battle.tempCrowns;
        global.tp = tempTrophies;
        global.didWin = true;
    }
    ++global.wins;
    updateTP();
    // Travels with the trophies, so that the chest is in a slot at the next login, whenever that is.
    if (!global.isTraining) service<SaveQueue>().winChest();
}

void GameManager::iLost() {
    GlobalControl& global = GlobalControl::Instance(app());
    const int tempTrophies = global.get<myUtils>()->getTrophieCount(battle.enTP, false, global.myside);
    battle.enemyCrowns = std::min(battle.enemyCrowns, kingCrowns);
    endBattle();
    battle.winMessage->announce({Verdict::Lost, battle.opponentsName->text(),
                                 std::to_string(global.isTraining ? 0 : tempTrophies - global.tp), battle.tempCrowns,
                                 battle.enemyCrowns});

    if (!global.isTraining) {
        global.tp = std::max(tempTrophies, 0);
        global.didWin = false;
    }
    updateTP();
}

void GameManager::iDraw() {
    GlobalControl::Instance(app()).didWin = false;
    endBattle();
    battle.winMessage->announce({Verdict::Drawn, "", "0", battle.tempCrowns, battle.enemyCrowns});
}

void GameManager::endBattle() {
    battle.evaluatedBattle = true;
    timer& battleClock = clockOf(scene());
    battleClock.called = true;
    battleClock.timeLeftText->setText("");
    battle.otMessage->hide();
    showCrowns();
    purge();
}

void GameManager::purge() {
    start(finalPurge());
}

Routine GameManager::finalPurge() {
    if (GlobalControl::Instance(app()).isTraining) scene().find<Trainer>(names::trainer)->setEnabled(false);
    for (const auto& part : battle.winMessage->object().children()) part->show();
    co_await seconds(purgeDelay);

    for (const auto tag : tags::units) {
        for (const auto& unit : scene().findAllByTag(tag)) unit->broadcast("decreaseHealth", purgeDamage);
    }
    for (const auto tag : {tags::areaRed, tags::areaBlue}) {
        for (const auto& area : scene().findAllByTag(tag)) area->get<DotClick>()->setEnabled(false);
    }
}

}  // namespace korvane
