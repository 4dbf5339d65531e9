// A troop's arrival on the field, and its status effects. How it fights is in troop_combat.cpp.
#include "units/troops/troop.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/navigation/walker.h"
#include "engine/physics/collider.h"
#include "engine/scene/description.h"
#include "rules/progression.h"

namespace korvane {
namespace {

/// An enemy is noticed once, as its body enters the troop's trigger, and only if its centre is then within the search
/// range. So the trigger falls short of that range by more than the largest body's radius.
constexpr float sightMargin = 3;

constexpr float rageWalkingFactor = 1.35F;
constexpr float rageAnimationFactor = 1.1F;

}  // namespace

void TroopBehaviour::describe(Description<TroopBehaviour>& type) {
    type.base<PlacedUnit>();
    type.field("troop_damage", &TroopBehaviour::troop_damage);
    type.field("baseValueDM", &TroopBehaviour::baseValueDM);
    type.field("attackRange", &TroopBehaviour::attackRange);
    type.field("searchRange", &TroopBehaviour::searchRange);
    type.field("speed", &TroopBehaviour::speed);
    type.field("speedDelay", &TroopBehaviour::speedDelay);
    type.field("agent", &TroopBehaviour::agent);
    type.field("sound", &TroopBehaviour::sound);
    type.state("state", &TroopBehaviour::state);
    type.state("bestTarget", &TroopBehaviour::bestTarget);
    type.method("gainRageCR", &TroopBehaviour::gainRageCR);
    type.method("gainFreezeCR", &TroopBehaviour::gainFreezeCR);
    type.method("setSpeed", &TroopBehaviour::setSpeed).remote();
    type.method("startAnim", &TroopBehaviour::startAnim).remote();
    type.method("switchTarget", &TroopBehaviour::switchTarget).remote().ownersAlone();
}

void TroopBehaviour::onCreate() {
    PlacedUnit::onCreate();
    troop_damage = rules::cardLevelScaling(troop_damage, baseValueDM, troop_Level);
    for (const auto& collider : object().getAll<Collider>()) {
        // A search range of 7 gives a trigger radius of 4.
        if (collider->trigger) collider->radius = searchRange - sightMargin;
    }
    oldSpeed = speed;
    oldDelay = speedDelay;
    // An animation speed of 0 freezes the pose until `setSpeed` puts it to 1 on arrival.
    setPace(speed, speedDelay, 0);
    halt();
}

void TroopBehaviour::takeSide(Side newSide) {
    PlacedUnit::takeSide(newSide);
    lanes = Lanes::of(scene(), newSide);
}

void TroopBehaviour::onStart() {
    PlacedUnit::onStart();
    // The other copy starts no wait of its own; it learns of the arrival through the call to
    // `setSpeed`.
    if (view().isMine()) start(waitTime(sleepTime));
}

Routine TroopBehaviour::waitTime(float sleep) {
    // Chosen before the wait, so the troop already has a target when it sets off.
    chooseLane();
    co_await seconds(sleep);

    sleepTime = 0;
    // Has to come before the agent is resumed: `baseGDTB` switches its agent back on in here.
    onDeployed();
    if (agent) agent->resume();
    view().callAll("setSpeed");
}

void TroopBehaviour::setSpeed() {
    if (animcontroller) animcontroller->speed = 1;
}

void TroopBehaviour::startAnim(int /*viewid*/) {
    if (animcontroller) animcontroller->setTrigger("attak");
}

void TroopBehaviour::playSound() {
    service<Audio>().playOnce(sound);
}

void TroopBehaviour::gainRageCR(const std::vector<float>& statusEffectArgs) {
    const auto quicken = [this](const StatusEffect& rage) {
        // Raises whatever speed the animation has now, 1 to 1.1, while a troop still waiting at 0
        // stays at 0.
        const float animation = animcontroller ? animcontroller->speed * rageAnimationFactor : 0;
        setPace(speed * rageWalkingFactor, speedDelay * rage.factor, animation);
    };
    enraged.receive(*this, statusEffectArgs, quicken, [this] { restorePace(); });
}

void TroopBehaviour::gainFreezeCR(const std::vector<float>& statusEffectArgs) {
    const auto slow = [this](const StatusEffect& freeze) {
        // Serves as both walking and animation speed: 2 with a factor of 0.25 gives 0.5 for each.
        // The animation is set to it, not multiplied.
        const float crawl = speed * freeze.factor;
        setPace(crawl, speedDelay * frozenDelayFactor, crawl);
    };
    frozen.receive(*this, statusEffectArgs, slow, [this] { restorePace(); });
}

void TroopBehaviour::restorePace() {
    // Copies saved values back instead of dividing the factors out, so a raged 2.7 returns to
    // exactly 2 and overlapping effects leave no remainder.
    setPace(oldSpeed, oldDelay, oldSpeedAC);
}

void TroopBehaviour::setPace(float walking, float delay, float animation) {
    speed = walking;
    speedDelay = delay;
    // The agent holds a speed of its own, so a change to the field alone would not reach it.
    // Troops without an agent or an animator skip that part.
    if (agent) agent->speed = walking;
    if (animcontroller) animcontroller->speed = animation;
}

}  // namespace korvane
