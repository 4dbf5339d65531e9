#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/template_ref.h"
#include "platform/rooms/room_view.h"
#include "units/contract.h"
#include "units/health.h"

namespace korvane {

class Animator;
class Sound;
class Speaker;
struct Victims;

/// What a spell does: the `kind` of its row in tables/cards.yaml.
enum class SpellKind {
    Arrows,
    Fireball,
    Megabomb,
    Bomb,
    Ufo,
    Spring,
    Tumbleweed,
    Zap,
    Thunder,
    Venom,
    Tornado,
    Heal,
    Rage,
    Freeze
};
constexpr std::array<std::string_view, 14> enumNames(SpellKind) {
    return {"arrows", "fireball", "megabomb", "bomb",    "ufo",  "spring", "tumbleweed",
            "zap",    "thunder",  "venom",    "tornado", "heal", "rage",   "freeze"};
}

/// Every spell but the summoning one; its `kind` says what it does. Each client runs a copy, and the owner's deals
/// the damage. The card's holder is its parent, and goes after `lifespan`.
class magicAttack final : public RoomComponent, public ContactListener, public Healer {
public:
    static void describe(Description<magicAttack>& type);

    bool mayHeal(const Object& unit, float amount) const override;

private:
    /// What one kind of spell does at each moment of its life, if anything.
    struct Acts {
        void (magicAttack::*onSideTaken)() = nullptr;
        void (magicAttack::*onStart)() = nullptr;
        void (magicAttack::*afterSleep)() = nullptr;
        void (magicAttack::*onStep)() = nullptr;
        void (magicAttack::*onRemove)() = nullptr;
        void (magicAttack::*onTouch)(Object& body) = nullptr;
        /// For the first unit or tower in its trigger, of either side.
        void (magicAttack::*onFirstEntry)(const Object& body) = nullptr;
    };

    // spell.cpp: the frame.
    static Acts actsOf(SpellKind kind);
    void onCreate() override;
    void onStart() override;
    void onStep() override;
    void onRemove() override;
    void onCollisionBegin(const Collision& collision) override;
    void onOverlapBegin(Collider& other) override;
    void takeSide(Side newSide);
    void growToLevel();
    void DestroyTime(float delay);
    void destroyMe(int viewid);
    Routine waitTime(float sleep);
    Victims inRadius(LayerMask mask) const;
    void playSound();
    void showSmoke();

    // blasts.cpp: what goes off once, after a flight or a wait.
    void beginFlight();
    Routine launchProjectile();
    void burstOn(Object& body);
    void explode();
    void darkenField();
    void brightenField();
    void ufo();
    void giveDamageAll();
    void hitSoundPlay();

    // contraptions.cpp: what acts on all that it touches.
    void fling(Object& body);
    void roll();
    void runOver(Object& body);
    /// One step's way toward the spell, or away from it at a negative speed.
    void drag(Object& troop, float speed) const;

    // pulses.cpp: what acts on an area.
    void strikeOnce(const Object& body);
    void beginVenom(const Object& body);
    void beginTornado(const Object& body);
    void beginHealing();
    void beginRage();
    void beginFreeze();
    void renewRage(const Object& /*body*/) { giveRage(); }
    void renewFreeze(const Object& /*body*/) { giveFreeze(); }
    void giveDamage();
    void giveDamageCrown();
    void giveLife();
    void giveRage();
    void giveFreeze();
    void tornadoHit();
    void hurtAll(const std::vector<Ref<Object>>& found, float amount);
    void bewitch(LayerMask mask, std::string_view message, const StatusEffect& effect);
    const std::vector<Ref<Object>>& collect(const std::vector<Ref<Object>>& found);

    float damage = 0;
    float crownDamage = 0;  ///< To a tower.
    float lifespan = 8;     ///< Also how long a rage or freeze lasts; only that grows with the level.
    float baseValueDM = 0;  ///< These three are the steps by which those grow.
    float baseValueDMC = 0;
    float baseValueLS = 0;
    float heal = 0;
    float radius = 7;
    float sleepTime = 1;
    float healpulse = 1;   ///< These three are seconds between pulses.
    float venompulse = 1;  ///< Of rage and freeze too.
    float tornadopulse = 1;
    float pullForce = 8;  ///< Acts for the length of one step.
    float gravity = 85;
    float calcSpeed = 1;  ///< Of `animator` in flight.
    TemplateRef smokeFX;
    Asset<Sound> hitSound;
    Ref<Speaker> audiosource;
    Ref<Animator> animator;
    Ref<Object> explosion;

    SpellKind kind = SpellKind::Fireball;
    Acts acts;
    Side side = Side::Blue;
    SideLayers layers;
    Vec3 arrowTarget{0};  ///< Where it was placed.
    RoutineHandle flight;
    std::vector<Ref<Object>> card;    ///< All that a pulse has ever reached.
    std::vector<Ref<Object>> twHits;  ///< The units that it has run over.
    bool destroyed = false;
    bool called = false;
};

}  // namespace korvane
