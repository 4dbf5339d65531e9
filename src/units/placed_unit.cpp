/*
 * Sets up what troops and buildings have in common when they enter the arena. `onCreate` settles
 * level, hit points and side on every client; `onStart` then corrects the side of the trainer's
 * cards and starts the arrival ring for the owner. `layers` holds the outcome, and `side` reads
 * the side back from it.
 */
#include "units/placed_unit.h"

#include "engine/animation/animator.h"
#include "engine/scene/description.h"
#include "engine/ui/picture.h"
#include "rules/progression.h"
#include "units/health.h"

namespace korvane {
namespace {

constexpr float timerTick = 0.1F;

}  // namespace

void PlacedUnit::describe(Description<PlacedUnit>& type) {
    type.base<Tinted>();
    type.field("maxHitPoints", &PlacedUnit::maxHitPoints).required();
    type.field("baseValueHP", &PlacedUnit::baseValueHP);
    type.field("sleepTime", &PlacedUnit::sleepTime);
    type.field("factorTime", &PlacedUnit::factorTime);
    type.field("elixirCost", &PlacedUnit::elixirCost);
    type.field("elixirNumber", &PlacedUnit::elixirNumber);
    type.field("timer", &PlacedUnit::timer);
    type.field("basetroop", &PlacedUnit::basetroop).required();
    type.state("troop_Level", &PlacedUnit::troop_Level);
    type.method("timerFiller", &PlacedUnit::timerFiller);
}

void PlacedUnit::onCreate() {
    if (elixirNumber) elixirNumber->setSprite(Asset<Sprite>::named(app().content(), std::to_string(elixirCost)));
    animcontroller = get<Animator>();
    // Taken before any status effect can change the speed, as this is the value that they restore.
    if (animcontroller) oldSpeedAC = animcontroller->speed;

    troop_Level = cardLevelOf(view());
    // Scaled in place, so it must run just once, and before `basetroop` copies the result as its
    // full health.
    maxHitPoints = rules::cardLevelScaling(maxHitPoints, baseValueHP, troop_Level);
    basetroop->setFullHealth(maxHitPoints);
    takeSide(sideOf(view()));
}

void PlacedUnit::onStart() {
    if (!view().isMine()) {
        if (timer) timer->object().hide();
        return;
    }
    // At creation the card did not yet hang below the trainer, so `onCreate` took it for blue.
    if (placedByTrainer(object())) takeSide(Side::Red);
    object().setName(object().name() + std::to_string(view().id()));
    if (timer) every("timerFiller", timerTick, factorTime);
}

void PlacedUnit::takeSide(Side newSide) {
    layers = layersOf(newSide);
    basetroop->takeSide(newSide);
    if (newSide == Side::Red && view().isMine()) object().setLocalRotation(euler({0, 180, 0}));
}

void PlacedUnit::timerFiller() {
    // Counts a fixed 0.1 for each call, not the time that passed. With a `sleepTime` of 0.5 the
    // fifth call hides the ring and stops the timer.
    timerSeconds += timerTick;
    if (timerSeconds <= sleepTime) timer->amount += timerTick;
    if (timerSeconds < sleepTime) return;
    timer->object().hide();
    cancelTimers("timerFiller");
}

}  // namespace korvane
