#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/physics/contact_listener.h"
#include "units/placed_unit.h"
#include "units/timed_effect.h"
#include "units/troops/lanes.h"

namespace korvane {

class Walker;
struct Sound;

enum class EnemyState { walk, attackBuilding, attackTower, attackTroop };

constexpr std::array<std::string_view, 4> enumNames(EnemyState) {
    return {"walk", "attackBuilding", "attackTower", "attackTroop"};
}

/// What all kinds of troop share: they wait a moment, walk down a lane, pick targets and strike at a steady pace.
/// Only the owner's copy decides anything; the other follows its stream and its calls. Once it has
/// arrived, its `sleepTime` is 0.
class TroopBehaviour : public PlacedUnit, public ContactListener {
public:
    static void describe(Description<TroopBehaviour>& type);

    void Move() { state = EnemyState::walk; }
    void attackBuilding() { state = EnemyState::attackBuilding; }
    void attackTower() { state = EnemyState::attackTower; }
    void attackTroop() { state = EnemyState::attackTroop; }

    EnemyState state = EnemyState::walk;
    Ref<Object> bestTarget;
    float distanceToTarget = 0;  ///< Centre to centre, as all ranges are.

    float troop_damage = 24;
    float baseValueDM = 0;  ///< The step by which its damage grows with its card's level.
    float attackRange = 1;
    float searchRange = 3;
    float speed = 2;
    float speedDelay = 1.5F;  ///< Seconds between hits.
    TimedEffect enraged;
    TimedEffect frozen;

protected:
    /// What it attacks besides buildings and towers.
    enum class Prey { Nothing, GroundTroops, AllTroops };
    /// What a target is, by its tag.
    enum class Quarry { Other, Tower, Building, Troop, TroopAir };

    explicit TroopBehaviour(Prey prey) : prey(prey) {}

    /// One hit on `bestTarget`, which is in range.
    virtual void strike() = 0;
    /// Within this distance it counts as attacking, though it may still have to come closer.
    virtual float engageRange() const { return attackRange; }
    /// Between two attacks, under a rage.
    float fastestInterval() const { return oldDelay * ragedDelayFactor; }
    /// In a step in which it is attacking but too far away.
    virtual void closeIn() { walk(); }
    virtual void onDeployed() {}
    virtual void startAnim(int viewid);

    void onCreate() override;
    void onStep() override;

    void chooseLane() { aimAt(getTarget()); }
    void walk();
    void halt();
    void playSound();

    Ref<Walker> agent;  ///< Without a running one it stands where it was placed.

private:
    void onStart() override;
    void onOverlapBegin(Collider& other) override;
    // It notices enemies alone, and pushes past everyone unheard.
    LayerMask collisionsHeard() const override { return {}; }
    LayerMask overlapsHeard() const override { return layers.enemies(); }

    void takeSide(Side newSide) override;
    Routine waitTime(float sleep);
    void setSpeed();

    static Quarry quarryOf(std::string_view tag);
    bool hunts(Quarry quarry) const;
    void aimAt(Ref<Object> target);
    Ref<Object> getTarget() const { return lanes.towerFrom(object().position()); }
    Ref<Object> getNextTarget() const;
    void switchTarget(int viewid, const std::string& besttarget);

    void chooseState();
    void attBuilding();
    void attTower();
    void attTroop();
    void fight();
    void faceTarget();

    void gainRageCR(const std::vector<float>& statusEffectArgs);
    void gainFreezeCR(const std::vector<float>& statusEffectArgs);
    void restorePace();
    void setPace(float walking, float delay, float animation);

    Prey prey;
    Quarry targetQuarry = Quarry::Other;  ///< Of `bestTarget`, taken when it is chosen, so that no step reads a tag.
    Lanes lanes;
    Asset<Sound> sound;
    double nextDamageEvent = 0;
    float oldSpeed = 0;  ///< These two are what every status effect ends in.
    float oldDelay = 0;
};

}  // namespace korvane
