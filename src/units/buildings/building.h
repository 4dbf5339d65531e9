#pragma once

#include "engine/scene/template_ref.h"
#include "units/placed_unit.h"

namespace korvane {

/// What all buildings share: they stand where they were placed, do their job from their first frame on, and decay.
/// Every client lets its copy decay for all, so a building lasts half as long against a player as against the trainer.
class Building : public PlacedUnit {
public:
    static void describe(Description<Building>& type);

    /// Takes it and its holder away at once, leaving debris.
    void destroyMe();

protected:
    /// `decayTimer` is "decreaseHealth" or "dieTimer".
    explicit Building(std::string_view decayTimer = "decreaseHealth") : decayTimer(decayTimer) {}

    void onCreate() override;
    void setAnimationSpeed(float speed);

private:
    void decay();
    void destroyPun(int viewid);

    std::string_view decayTimer;
    TemplateRef debriRock;
    TemplateRef debriWood;
};

/// Wears a troop down as if it were a building: for one that is built in and cannot walk.
class Decay final : public Component {
public:
    static void describe(Description<Decay>& type);

private:
    void onCreate() override;
    void decay();
};

}  // namespace korvane
