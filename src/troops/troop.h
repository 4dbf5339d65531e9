#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle/contract.h"
#include "battle/tinted.h"
#include "engine/content/asset.h"
#include "engine/physics/contact_listener.h"
#include "troops/lanes.h"

namespace korvane {

class Animator;
class baseTroop;
class Picture;
class Walker;
struct Sound;

enum class EnemyState { walk, attackBuilding, attackTower, attackTroop };

constexpr std::array<std::string_view, 4> enumNames(EnemyState) {
    return {"walk", "attackBuilding", "attackTower", "attackTroop"};
}

/// What all kinds of troop share: they wait a moment, walk down a lane, pick targets and strike at a steady pace.
/// Only the owner's copy decides anything; the other follows its stream and its calls.
class TroopBehaviour : public Tinted, public ContactListener {
public:
    static void describe(Description<TroopBehaviour>& type);

    void Move() { state = EnemyState::walk; }
    void attackBuilding() { state = EnemyState::attackBuilding; }
    void attackTower() { state = EnemyState::attackTower; }
    void attackTroop() { state = EnemyState::attackTroop; }

    SideLayers layers;
    EnemyState state = EnemyState::walk;
    Ref<Object> bestTarget;
    float distanceToTarget = 0;  ///< Centre to centre, as all ranges are.

    int troop_Level = 1;
    float troop_damage = 24;
    float maxHitPoints = 52;
    float baseValueHP = 0;  ///< These two are the steps by which it grows with its card's level.
    float baseValueDM = 0;
    float attackRange = 1;
    float searchRange = 3;
    float speed = 2;
    float speedDelay = 1.5F;  ///< Seconds between hits.
    float sleepTime = 1;      ///< Seconds before it begins; 0 once it has.
    int elixirCost = 0;
    bool enraged = false;
    bool frozen = false;

protected:
    /// What it attacks besides buildings and towers.
    enum class Prey { Nothing, GroundTroops, AllTroops };

    explicit TroopBehaviour(Prey prey) : prey(prey) {}

    /// One hit on `bestTarget`, which is in range.
    virtual void strike() = 0;
    /// Within this distance it counts as attacking, though it may still have to come closer.
    virtual float engageRange() const { return attackRange; }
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
    Side side() const { return layers.mylayer == redUnitLayer ? Side::Red : Side::Blue; }

    Ref<baseTroop> basetroop;
    Ref<Walker> agent;  ///< Without a running one it stands where it was placed.
    Ref<Animator> animcontroller;

private:
    void onStart() override;
    void onOverlapBegin(Collider& other) override;

    void takeSide(Side newSide);
    void growToLevel();
    Routine waitTime(float sleep);
    void timerFiller();
    void setSpeed();

    bool hunts(std::string_view tag) const;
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
    Routine wearOff(bool TroopBehaviour::*inForce, float duration);
    void setPace(float walking, float delay, float animation);

    Prey prey;
    Lanes lanes;
    Asset<Sound> sound;
    Ref<Picture> elixirNumber;
    Ref<Picture> timer;  ///< Fills while it waits.
    float factorTime = 0.1F;
    float timerSeconds = 0;
    double nextDamageEvent = 0;
    float oldSpeed = 0;  ///< These three are what every status effect ends in.
    float oldDelay = 0;
    float oldSpeedAC = 0;
};

}  // namespace korvane
