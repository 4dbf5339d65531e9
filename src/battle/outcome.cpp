// The part of the battle that counts crowns and decides a battle. Each client does so by itself, from its own towers.

#include "account/kept_state.h"
#include "account/preference_keys.h"
#include "account/save_queue.h"
#include "battle/battle.h"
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
#include "platform/rooms/room_view.h"
#include "platform/rooms/rooms.h"
#include "rules/words.h"
#include "units/contract.h"

namespace korvane {
namespace {

using Verdict = winDialogue::Result::Kind;

constexpr int kingCrowns = 3;  ///< Also the most that a battle is worth.
constexpr float overtimeSeconds = 60;
constexpr double purgeDelay = 1;
/// The two clocks run apart by about the time between the two loads of the arena. A closing opponent whose clock is
/// out finds this one at most so many seconds from its end.
constexpr float clockSlack = 5;
/// Seconds in which an opponent who is still there closes too. On any real line it takes less than a second or two.
constexpr double closingPatience = 10;

/// What follows from the fall of one tower.
struct Fall {
    std::string_view tower;
    Side loser;
    bool KeptState::*flag;
    std::array<std::string_view, 2> opens{};  ///< The other side's extra areas; none for a king.
    Asset<Model> KeptState::*look = nullptr;  ///< Of the other side's main area.

    bool ofKing() const { return look == nullptr; }
};

using G = KeptState;
constexpr Fall falls[] = {
    {rules::blueTowers.left, Side::Blue, &G::tower_l_b, {"extraLeftaRed", "extraLeftbRed"}, &G::areaRed2},
    {rules::blueTowers.right, Side::Blue, &G::tower_r_b, {"extraRightaRed", "extraRightbRed"}, &G::areaRed1},
    {rules::blueTowers.king, Side::Blue, &G::tower_c_b},
    {rules::redTowers.left, Side::Red, &G::tower_l_r, {"extraRightaBlue", "extraRightbBlue"}, &G::areaBlue1},
    {rules::redTowers.right, Side::Red, &G::tower_r_r, {"extraLeftaBlue", "extraLeftbBlue"}, &G::areaBlue2},
    {rules::redTowers.king, Side::Red, &G::tower_c_r},
};

/// Outlines the ground that the player has gained.
void markGains(Scene& scene, const KeptState& global, const Fall& fall) {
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

void Battle::markDead(std::string_view go) {
    const Fall* fall = std::ranges::find(falls, go, &Fall::tower);
    if (evaluatedBattle || fall == std::end(falls)) return;

    KeptState& global = KeptState::Instance(controller.app());
    global.*fall->flag = true;
    const bool taken = fall->loser != localSide(controller.app());
    (taken ? tempCrowns : enemyCrowns) += fall->ofKing() ? kingCrowns : 1;
    if (taken && !fall->ofKing()) {
        for (const auto area : fall->opens) setSpace(area);
        markGains(controller.scene(), global, *fall);
    }
    showCrowns();
    controller.get<Speaker>()->playOnce(applause);

    // Sudden death begins with equal crowns, so there too the side that took the tower wins.
    if (fall->ofKing() || suddenDeath) close();
}

void Battle::setSpace(std::string_view area) {
    const Ref<Object> opened = controller.scene().find(area);
    opened->get<DotClick>()->setEnabled(true);
    opened->get<Collider>()->setEnabled(true);
}

void Battle::showCrowns() {
    const bool red = localSide(controller.app()) == Side::Red;
    (red ? redCrowns : blueCrowns)->setText(std::to_string(tempCrowns));
    (red ? blueCrowns : redCrowns)->setText(std::to_string(enemyCrowns));
}

void Battle::evalBattle() {
    clockRanOut = true;
    close();
}

void Battle::close() {
    if (closing || evaluatedBattle) return;
    closing = true;
    clockOf(controller.scene()).called = true;

    const Rooms& rooms = controller.service<Rooms>();
    if (rooms.isOffline() || rooms.otherPlayers().empty()) return settle();
    RoomView& view = *controller.get<RoomView>();
    view.callOthers("lastBlow");
    if (opponentClosed) return settle();
    controller.start(awaitLastBlow(rounds));
}

void Battle::lastBlow() {
    if (evaluatedBattle) return;
    opponentClosed = true;
    closing ? settle() : close();
}

void Battle::opponentLeft() {
    if (closing) settle();
}

Routine Battle::awaitLastBlow(int round) {
    co_await seconds(closingPatience);
    if (closing && round == rounds) settle();
}

void Battle::settle() {
    const KeptState& global = KeptState::Instance(controller.app());
    timer& battleClock = clockOf(controller.scene());
    const bool timeIsUp = std::exchange(clockRanOut, false) || battleClock.time <= clockSlack;
    const bool kingFell = global.tower_c_b || global.tower_c_r;
    closing = false;
    opponentClosed = false;
    ++rounds;

    if (tempCrowns != enemyCrowns && (kingFell || suddenDeath || timeIsUp))
        return tempCrowns > enemyCrowns ? iWon() : iLost();
    // With equal crowns: both kings down, or overtime over.
    if (kingFell || (timeIsUp && otgiven)) return iDraw();
    if (timeIsUp) return iOvertime();
    // The opponent closed with nothing to decide: the battle goes on.
    battleClock.called = false;
}

void Battle::iOvertime() {
    timer& battleClock = clockOf(controller.scene());
    battleClock.time = overtimeSeconds;
    battleClock.timeLeftText->setText("");
    battleClock.screenBlocker->show();
    battleClock.called = false;
    controller.scene().find<Elixir>(names::manaBar)->ot = true;
    otMessage->show();
    otgiven = true;
    suddenDeath = true;
}

void Battle::iWon() {
    KeptState& global = KeptState::Instance(controller.app());
    const int tempTrophies = global.get<myUtils>()->getTrophieCount(enTP, true, global.myside);
    tempCrowns = std::min(tempCrowns, kingCrowns);
    endBattle();
    winMessage->announce({Verdict::Won, controller.service<Preferences>().text(preference::playerName),
                          global.isTraining ? "0" : withSign(tempTrophies - global.tp), tempCrowns, enemyCrowns});

    if (!global.isTraining) {
        global.crowns += tempCrowns;
        global.tp = tempTrophies;
        global.didWin = true;
    }
    ++global.wins;
    controller.updateTP();
    // Travels with the trophies, so that the chest is in a slot at the next login, whenever that is.
    if (!global.isTraining) controller.service<SaveQueue>().winChest();
}

void Battle::iLost() {
    KeptState& global = KeptState::Instance(controller.app());
    const int tempTrophies = global.get<myUtils>()->getTrophieCount(enTP, false, global.myside);
    enemyCrowns = std::min(enemyCrowns, kingCrowns);
    endBattle();
    winMessage->announce({Verdict::Lost, opponentsName->text(),
                          std::to_string(global.isTraining ? 0 : tempTrophies - global.tp), tempCrowns, enemyCrowns});

    if (!global.isTraining) {
        global.tp = std::max(tempTrophies, 0);
        global.didWin = false;
    }
    controller.updateTP();
}

void Battle::iDraw() {
    KeptState::Instance(controller.app()).didWin = false;
    endBattle();
    winMessage->announce({Verdict::Drawn, "", "0", tempCrowns, enemyCrowns});
}

void Battle::endBattle() {
    evaluatedBattle = true;
    timer& battleClock = clockOf(controller.scene());
    battleClock.called = true;
    battleClock.timeLeftText->setText("");
    otMessage->hide();
    showCrowns();
    purge();
}

void Battle::purge() {
    controller.start(finalPurge());
}

Routine Battle::finalPurge() {
    if (KeptState::Instance(controller.app()).isTraining)
        controller.scene().find<Trainer>(names::trainer)->setEnabled(false);
    for (const auto& part : winMessage->object().children()) part->show();
    co_await seconds(purgeDelay);

    for (const auto tag : tags::units) {
        for (const auto& unit : controller.scene().findAllByTag(tag)) unit->broadcast("decreaseHealth", purgeDamage);
    }
    for (const auto tag : {tags::areaRed, tags::areaBlue}) {
        for (const auto& area : controller.scene().findAllByTag(tag)) area->get<DotClick>()->setEnabled(false);
    }
}

}  // namespace korvane
