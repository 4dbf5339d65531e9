#pragma once

#include "units/troops/melee_troop.h"

namespace korvane {

/// A melee troop that may, once in its life, wind up and step through the shadows to an enemy troop. With `explode`
/// it blows up there.
class baseGDTBSS final : public MeleeTroop {
public:
    static void describe(Description<baseGDTBSS>& type);
    baseGDTBSS() : MeleeTroop(Prey::GroundTroops) {}

private:
    float engageRange() const override { return searchRange; }
    void closeIn() override;
    Routine goCharge(float windUp);
    void blowUp();

    void startAnim(int viewid) override;
    void startCharge(int viewid);
    void cancelAnim(int viewid);
    void setFlag(std::string_view name, bool value);

    bool isShadowStep = false;  ///< It still has its charge.
    bool explode = false;
    RoutineHandle charge;
};

}  // namespace korvane
