#pragma once

#include "units/contract.h"
#include "units/tinted.h"

namespace korvane {

class Animator;
class baseTroop;
class Picture;

/// What troops and buildings share: they take their owner's side, grow with their card's level, and show their cost
/// in a ring that fills as they arrive.
class PlacedUnit : public Tinted {
public:
    static void describe(Description<PlacedUnit>& type);

    SideLayers layers;
    int troop_Level = 1;
    float maxHitPoints = 0;
    float baseValueHP = 0;  ///< The step by which it grows with its card's level.
    float sleepTime = 1;    ///< Seconds that it takes to arrive.
    int elixirCost = 0;

protected:
    void onCreate() override;
    void onStart() override;
    virtual void takeSide(Side newSide);
    Side side() const { return layers.mylayer == redUnitLayer ? Side::Red : Side::Blue; }

    Ref<baseTroop> basetroop;
    Ref<Animator> animcontroller;
    float oldSpeedAC = 1;  ///< The animator's speed, in which every status effect ends.

private:
    void timerFiller();

    Ref<Picture> elixirNumber;
    Ref<Picture> timer;
    float factorTime = 0.1F;
    float timerSeconds = 0;
};

}  // namespace korvane
