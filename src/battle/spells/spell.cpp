/*
 * Runs the life of a spell and leaves its effect to the methods chosen by its kind. Creation picks
 * a set of method pointers, and each engine event then calls the matching one, or nothing where it
 * is null. Side, layers and the grown values are shared state that those methods read, so they
 * must be set before the methods run. Timers and remote calls reach methods by their registered
 * names instead.
 */
#include "battle/spells/spell.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/scene/description.h"
#include "rules/progression.h"
#include "units/vulnerable.h"

namespace korvane {

void magicAttack::describe(Description<magicAttack>& type) {
    type.field("kind", &magicAttack::kind).required();
    type.field("damage", &magicAttack::damage);
    type.field("crownDamage", &magicAttack::crownDamage);
    type.field("lifespan", &magicAttack::lifespan);
    type.field("baseValueDM", &magicAttack::baseValueDM);
    type.field("baseValueDMC", &magicAttack::baseValueDMC);
    type.field("baseValueLS", &magicAttack::baseValueLS);
    type.field("heal", &magicAttack::heal);
    type.field("radius", &magicAttack::radius);
    type.field("sleepTime", &magicAttack::sleepTime);
    type.field("healpulse", &magicAttack::healpulse);
    type.field("venompulse", &magicAttack::venompulse);
    type.field("tornadopulse", &magicAttack::tornadopulse);
    type.field("pullForce", &magicAttack::pullForce);
    type.field("gravity", &magicAttack::gravity);
    type.field("calcSpeed", &magicAttack::calcSpeed);
    type.field("smokeFX", &magicAttack::smokeFX);
    type.field("hitSound", &magicAttack::hitSound);
    type.field("audiosource", &magicAttack::audiosource).required();
    type.field("animator", &magicAttack::animator);
    type.field("explosion", &magicAttack::explosion);
    // The names from here on are the texts that the pulses pass to their timers, so the two must
    // change together.
    type.method("giveDamage", &magicAttack::giveDamage);
    type.method("giveDamageCrown", &magicAttack::giveDamageCrown);
    type.method("giveLife", &magicAttack::giveLife);
    type.method("giveRage", &magicAttack::giveRage);
    type.method("giveFreeze", &magicAttack::giveFreeze);
    type.method("tornadoHit", &magicAttack::tornadoHit);
    type.method("destroyMe", &magicAttack::destroyMe).remote().ownersAlone();
}

magicAttack::Acts magicAttack::actsOf(SpellKind kind) {
    using Spell = magicAttack;
    switch (kind) {
        case SpellKind::Arrows:
        case SpellKind::Fireball:
        // Initializers have to follow the order in which Acts declares its members.
        case SpellKind::Megabomb: return {.onSideTaken = &Spell::beginFlight, .onTouch = &Spell::burstOn};
        case SpellKind::Bomb: return {.afterSleep = &Spell::explode};
        case SpellKind::Ufo:
            return {.onStart = &Spell::darkenField, .afterSleep = &Spell::ufo, .onRemove = &Spell::brightenField};
        case SpellKind::Spring: return {.onTouch = &Spell::fling};
        case SpellKind::Tumbleweed: return {.onStep = &Spell::roll, .onTouch = &Spell::runOver};
        case SpellKind::Zap:
        case SpellKind::Thunder: return {.onFirstEntry = &Spell::strikeOnce};
        case SpellKind::Venom: return {.onFirstEntry = &Spell::beginVenom};
        case SpellKind::Tornado: return {.onFirstEntry = &Spell::beginTornado};
        case SpellKind::Heal: return {.onStart = &Spell::beginHealing};
        case SpellKind::Rage: return {.onStart = &Spell::beginRage, .onFirstEntry = &Spell::renewRage};
        case SpellKind::Freeze: return {.onStart = &Spell::beginFreeze, .onFirstEntry = &Spell::renewFreeze};
    }
    // Reached only by a value outside the enum; such a spell does nothing but expire.
    return {};
}

void magicAttack::onCreate() {
    // Must precede takeSide, which already calls one of these methods.
    acts = actsOf(kind);
    if (kind == SpellKind::Heal) object().setTag(std::string(tags::healer));
    // Kept before takeSide, since a thrown spell is moved to its king as its flight begins, and
    // the aim would be lost.
    arrowTarget = object().position();
    takeSide(sideOf(view()));
}

void magicAttack::onStart() {
    // Uses the lifespan before it grows with the level, so the holder's time stays the same at
    // each level.
    DestroyTime(lifespan);
    // Comes before the acts, so that the first pulse or blast already has the values of its level.
    growToLevel();
    // Taking a side a second time is allowed: a thrown spell stops its first flight and starts
    // again from red's king.
    if (placedByTrainer(object())) takeSide(Side::Red);
    if (acts.onStart) (this->*acts.onStart)();
    if (acts.afterSleep) start(waitTime(sleepTime));
}

void magicAttack::onStep() {
    if (acts.onStep) (this->*acts.onStep)();
}

void magicAttack::onRemove() {
    if (acts.onRemove) (this->*acts.onRemove)();
}

void magicAttack::onCollisionBegin(const Collision& collision) {
    if (acts.onTouch) (this->*acts.onTouch)(collision.other.object());
}

void magicAttack::onOverlapBegin(Collider& other) {
    const Object& body = other.object();
    const bool isTarget = tags::isUnit(body.tag()) || body.tag() == tags::tower;
    // The flag is tested last, so a body that isn't a target doesn't use up the one entry. From
    // then on later arrivals are found by the pulses, not here.
    if (acts.onFirstEntry && isTarget && !std::exchange(called, true)) (this->*acts.onFirstEntry)(body);
}

Routine magicAttack::waitTime(float sleep) {
    // The wait ends with the object if it is removed earlier only as far as the routine does;
    // sleepTime should therefore stay below lifespan for the act to happen.
    co_await seconds(sleep);
    std::invoke(acts.afterSleep, this);  // g++ 12 miscompiles `->*` on a method inside a routine.
}

// Side and layers are set before the act is called, because a flight looks up the king of this
// side and a burst asks for the enemies of these layers.
void magicAttack::takeSide(Side newSide) {
    side = newSide;
    layers = layersOf(side);
    object().setLayerOfTree(layers.mylayer);
    wearColours(*object().parent(), side);
    if (acts.onSideTaken) (this->*acts.onSideTaken)();
}

// Each result replaces the value it came from, so this may run only once: a second call would
// scale values already scaled.
void magicAttack::growToLevel() {
    const int level = cardLevelOf(view());
    damage = rules::cardLevelScaling(damage, baseValueDM, level);
    crownDamage = rules::cardLevelScaling(crownDamage, baseValueDMC, level);
    lifespan = rules::cardLevelScaling(lifespan, baseValueLS, level);
}

void magicAttack::DestroyTime(float delay) {
    // The holder goes, and the spell as its child with it.
    object().parent()->removeAfter(delay);
}

void magicAttack::destroyMe(int viewid) {
    // The other player may name any view, and must not take a tower away by it.
    if (viewid == view().id()) object().remove();
}

// The amount may equal the spell's own but not exceed it: with heal at 5, 5 passes and 6 doesn't.
bool magicAttack::mayHeal(const Object& unit, float amount) const {
    return kind == SpellKind::Heal && unit.layer() == layers.mylayer && amount <= heal;
}

Victims magicAttack::inRadius(LayerMask mask) const {
    // Measured from where the spell is now, so one that moves reaches others at each call.
    return Victims::around(app(), object().position(), radius, mask);
}

void magicAttack::playSound() {
    audiosource->playOnce(hitSound);
}

void magicAttack::showSmoke() {
    if (smokeFX) scene().create(smokeFX, object().position());
}

}  // namespace korvane
