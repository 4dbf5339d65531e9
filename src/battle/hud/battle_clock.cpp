/*
 * Counts the battle down by one second per call of battleTimer. Passing the thresholds switches on
 * double mana, the large countdown and the warning sounds, and reaching zero hands the decision to
 * Battle, which steers the clock in turn by setting called and time.
 */
#include "battle/hud/battle_clock.h"

#include "battle/battle.h"
#include "battle/hud/mana_bar.h"
#include "engine/audio/audio.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "units/contract.h"

namespace korvane {
namespace {

// In seconds left.
constexpr float doubleManaFrom = 60;
constexpr float firstWarning = 30;
constexpr float countdownFrom = 10;
constexpr float lastWarning = 5;

}  // namespace

void timer::describe(Description<timer>& type) {
    type.field("time", &timer::time);
    type.field("timerLabel", &timer::timerLabel).required();
    type.field("timeLeftText", &timer::timeLeftText).required();
    type.field("dbeMessage", &timer::dbeMessage).required();
    type.field("screenBlocker", &timer::screenBlocker).required();
    type.field("thirtySecs", &timer::thirtySecs);
    type.field("fiveSecs", &timer::fiveSecs);
    type.method("battleTimer", &timer::battleTimer);
}

void timer::battleTimer() {
    if (called || Battle::of(scene()).evaluatedBattle) return;

    time -= 1;
    if (time <= doubleManaFrom) {
        scene().find<Elixir>(names::manaBar)->dbe = true;
        dbeMessage->show();
    }
    if (time <= countdownFrom) timeLeftText->setText(time > 0 ? floatText(time) : "");
    // Equality works because time moves in whole steps from a whole start, 200 or the 60 of
    // overtime; a fractional start would skip both sounds.
    if (time == firstWarning) get<Speaker>()->playOnce(thirtySecs);
    if (time == lastWarning) get<Speaker>()->playOnce(fiveSecs);
    // Overtime winds the clock up again.
    if (time <= 0) Battle::of(scene()).evalBattle();

    // Read after evalBattle, which may have set time to 60 for overtime: the label then goes to
    // 1:00, not 0:00. With 125 left it reads 2:05.
    const int left = std::max(0, static_cast<int>(time));
    timerLabel->setText(fmt::format("{}:{:02}", left / 60, left % 60));
}

void otDialogue::describe(Description<otDialogue>& type) {
    type.method("DisableMe", &otDialogue::DisableMe);
}

}  // namespace korvane
