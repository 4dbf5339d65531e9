#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/physics/contact_listener.h"
#include "units/buildings/beam.h"
#include "units/buildings/building.h"
#include "units/shot_pace.h"
#include "units/timed_effect.h"

namespace korvane {

class Sound;
class Speaker;

/// A building that shoots at what stands on the ground, or holds a beam on any unit. It never attacks a tower, and
/// keeps its target until that is gone, in range or not. Only the owner's copy decides anything.
class bldcannon final : public Building, public ContactListener {
public:
    static void describe(Description<bldcannon>& type);

    Ref<Object> bestTarget;

private:
    enum class EnemyState { idle, attackTroop };

    void onCreate() override;
    void onFrame() override;
    void onOverlapBegin(Collider& other) override;
    // It notices enemy units alone.
    LayerMask collisionsHeard() const override { return {}; }
    LayerMask overlapsHeard() const override { return LayerMask::of(layers.enemyLayer); }

    bool accepts(const Object& body) const;
    Ref<Object> getNextTarget();
    void attTroop();
    void idle();
    void shoot();

    void startAnim(int viewid);
    void cancelAnim();
    void animatorAttack(const std::string& val);
    void throwAxe(int viewid);

    void gainRageCR(const std::vector<float>& statusEffectArgs);
    void gainFreezeCR(const std::vector<float>& statusEffectArgs);
    void restorePace();

    float troop_damage = 50;  ///< Of a shot.
    float baseValueDM = 0;    ///< The step by which that grows with its card's level.
    float temp_damage = 50;   ///< What the beam's ramp starts from, at every level.
    float attackRange = 5.5F;
    float speedDelay = 0.8F;  ///< Seconds between shots, or hits of the beam.
    bool isBeam = false;
    Ref<BeamScript> beamscript;
    TemplateRef axe;
    Ref<Object> spawnPoint;
    Asset<Sound> sound;
    Ref<Speaker> audiosource;

    EnemyState state = EnemyState::idle;
    BeamRamp ramp;
    float distanceToTarget = 0;  ///< To the last one, while it has none.
    double nextDamageEvent = 0;
    float oldDelay = 0;
    ShotPace pace;
    TimedEffect enraged;
    TimedEffect frozen;
};

}  // namespace korvane
