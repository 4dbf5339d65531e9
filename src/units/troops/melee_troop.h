#pragma once

#include "units/troops/troop.h"

namespace korvane {

/// A troop that fights hand to hand.
class MeleeTroop : public TroopBehaviour {
public:
    static void describe(Description<MeleeTroop>& type);

    /// Hits every enemy on the ground that reaches into the search range.
    void giveDamageAll();

protected:
    explicit MeleeTroop(Prey prey);

private:
    void strike() override;

    bool isArea = false;
};

/// Strikes buildings and towers only.
class baseGDB final : public MeleeTroop {
public:
    baseGDB();
};

/// Strikes everything on the ground. With `isground` it first digs its way from its king tower to where it was placed.
class baseGDTB final : public MeleeTroop {
public:
    static void describe(Description<baseGDTB>& type);
    baseGDTB();

private:
    void onCreate() override;
    void onStep() override;
    void onDeployed() override;
    void goUnderground();
    void dig();
    void rendEnable(int viewid);

    bool isground = false;
    Ref<Object> canvas;  ///< Hidden while it digs.
    Vec3 targetSpot{0};
    bool hasArrived = false;
};

}  // namespace korvane
