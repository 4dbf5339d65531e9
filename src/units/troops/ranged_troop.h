#pragma once

#include "engine/scene/template_ref.h"
#include "units/shot_pace.h"
#include "units/troops/troop.h"

namespace korvane {

/// A troop whose hit is a homing projectile, which every client throws for itself.
class RangedTroop : public TroopBehaviour {
public:
    static void describe(Description<RangedTroop>& type);

protected:
    using TroopBehaviour::TroopBehaviour;

private:
    void strike() override;
    void throwAxe(int viewid);

    TemplateRef axe;
    Ref<Object> spawnPoint;
    bool isArea = false;
    float splashRange = 3;
    ShotPace pace;
};

/// Shoots at buildings and towers only.
class baseAG final : public RangedTroop {
public:
    baseAG() : RangedTroop(Prey::Nothing) {}
};

/// Shoots at everything that stands on the ground.
class baseGroundShoot final : public RangedTroop {
public:
    baseGroundShoot() : RangedTroop(Prey::GroundTroops) {}
};

/// Shoots at everything.
class baseAirGroundShoot final : public RangedTroop {
public:
    baseAirGroundShoot() : RangedTroop(Prey::AllTroops) {}
};

}  // namespace korvane
