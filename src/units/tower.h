#pragma once

#include "engine/content/asset.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/template_ref.h"
#include "units/contract.h"
#include "units/timed_effect.h"
#include "units/tinted.h"
#include "units/vulnerable.h"

namespace korvane {

class Account;
class Label;
class Sound;

/// One of the six towers. It aims and fires on every client, and falls on each when its copy runs out of hit points.
class towerL final : public Tinted, public Vulnerable, public ContactListener {
public:
    static void describe(Description<towerL>& type);

    void decreaseHealth(float troop_damage) override;
    void hitsound() override;
    /// Makes it fall, once.
    void destroyMe();
    bool fallen() const { return isdestroyed && hitPoints <= 0; }
    /// Takes the strength of its player's level anew, when that has arrived late. The damage taken stays taken.
    void levelArrived();

    bool at = false;  ///< It fires only while this is set. The fall of any tower wakes its king.

private:
    enum class EnemyState { idle, attack };

    void onStart() override;
    void onStep() override;
    void onOverlapBegin(Collider& other) override;
    // It notices enemy units alone.
    LayerMask collisionsHeard() const override { return {}; }
    LayerMask overlapsHeard() const override { return LayerMask::of(layersOf(side).enemyLayer); }

    Routine takeStrength();
    void applyStrength();
    void iddle();
    void attack();
    void callAttackMethod() { enemyState = EnemyState::attack; }
    void callIddleMethod() { enemyState = EnemyState::idle; }
    void SetLayer(int newLayer, Ref<Object> trans) { trans->setLayerOfTree(newLayer); }

    void SeatHealth(float troop_damage, int viewid);
    void SeatHealthBar(float health);
    void switchTarget(int viewid, const std::string& besttarget);

    void gainRageCR(const std::vector<float>& statusEffectArgs);
    void gainFreezeCR(const std::vector<float>& statusEffectArgs);

    Ref<Account> gm;
    float attackRange = 7.5F;
    float speedDelay = 1;  ///< Seconds between shots.
    TemplateRef towerArrow;
    Ref<Object> spawnPoint;
    TemplateRef debriRock;
    TemplateRef debriWood;
    Ref<Object> debriTower;  ///< The rubble.
    Ref<Object> king;        ///< The figure on top, if any.
    Ref<Object> canvas;
    Ref<Object> slider;  ///< Its width shows the hit points that are left.
    Ref<Label> hitPointsText;
    Asset<Sound> shoot;
    Asset<Sound> hit;

    Side side = Side::Blue;
    float maxhitpoints = 0;
    float damage = 0;
    bool strong = false;  ///< It has taken the strength of its level.
    EnemyState enemyState = EnemyState::idle;
    Ref<Object> bestTarget;
    float distanceToTarget = 0;
    double nextDamageEvent = 0;
    float oldDelay = 0;
    TimedEffect frozen;
    TimedEffect enraged;
};

}  // namespace korvane
