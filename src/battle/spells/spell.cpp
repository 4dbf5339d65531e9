#include "battle/spells/spell.h"

#include "battle/vulnerable.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/scene/description.h"
#include "rules/progression.h"

namespace korvane {

void magicAttack::describe(Description<magicAttack>& type) {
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
    type.method("giveDamage", &magicAttack::giveDamage);
    type.method("giveDamageCrown", &magicAttack::giveDamageCrown);
    type.method("giveLife", &magicAttack::giveLife);
    type.method("giveRage", &magicAttack::giveRage);
    type.method("giveFreeze", &magicAttack::giveFreeze);
    type.method("tornadoHit", &magicAttack::tornadoHit);
    type.method("destroyMe", &magicAttack::destroyMe).remote();
}

magicAttack::Kind magicAttack::kindNamed(std::string_view name) {
    using Spell = magicAttack;
    static constexpr Kind kinds[] = {
        {.name = "arrows", .onSideTaken = &Spell::beginFlight, .onTouch = &Spell::burstOn},
        {.name = "fireball", .onSideTaken = &Spell::beginFlight, .onTouch = &Spell::burstOn},
        {.name = "megabomb", .onSideTaken = &Spell::beginFlight, .onTouch = &Spell::burstOn},
        {.name = "bomb", .afterSleep = &Spell::explode},
        {.name = "ufo", .onStart = &Spell::darkenField, .afterSleep = &Spell::ufo, .onRemove = &Spell::brightenField},
        {.name = "spring", .onTouch = &Spell::fling},
        {.name = "tumbleweed", .onStep = &Spell::roll, .onTouch = &Spell::runOver},
        {.name = "zap", .onFirstEntry = &Spell::strikeOnce},
        {.name = "thunder", .onFirstEntry = &Spell::strikeOnce},
        {.name = "venom", .onFirstEntry = &Spell::beginVenom},
        {.name = "tornado", .onFirstEntry = &Spell::beginTornado},
        {.name = "heal", .onStart = &Spell::beginHealing},
        {.name = "rage", .onStart = &Spell::beginRage, .onFirstEntry = &Spell::renewRage},
        {.name = "freeze", .onStart = &Spell::beginFreeze, .onFirstEntry = &Spell::renewFreeze},
    };
    const Kind* found = std::ranges::find(kinds, name, &Kind::name);
    return found != std::end(kinds) ? *found : Kind{};
}

void magicAttack::onCreate() {
    kind = kindNamed(object().name());
    arrowTarget = object().position();
    takeSide(sideOf(view()));
}

void magicAttack::onStart() {
    DestroyTime(lifespan);
    growToLevel();
    if (placedByTrainer(object())) takeSide(Side::Red);
    if (kind.onStart) (this->*kind.onStart)();
    if (kind.afterSleep) start(waitTime(sleepTime));
}

void magicAttack::onStep() {
    if (kind.onStep) (this->*kind.onStep)();
}

void magicAttack::onRemove() {
    if (kind.onRemove) (this->*kind.onRemove)();
}

void magicAttack::onCollisionBegin(const Collision& collision) {
    if (kind.onTouch) (this->*kind.onTouch)(collision.other.object());
}

void magicAttack::onOverlapBegin(Collider& other) {
    const Object& body = other.object();
    const bool isTarget = tags::isUnit(body.tag()) || body.tag() == tags::tower;
    if (kind.onFirstEntry && isTarget && !std::exchange(called, true)) (this->*kind.onFirstEntry)(body);
}

Routine magicAttack::waitTime(float sleep) {
    co_await seconds(sleep);
    std::invoke(kind.afterSleep, this);  // g++ 12 miscompiles `->*` on a method inside a routine.
}

void magicAttack::takeSide(Side newSide) {
    side = newSide;
    layers = layersOf(side);
    object().setLayerOfTree(layers.mylayer);
    wearColours(*object().parent(), side);
    if (kind.onSideTaken) (this->*kind.onSideTaken)();
}

void magicAttack::growToLevel() {
    const int troop_Level = view().level();
    damage = rules::cardLevelScaling(damage, baseValueDM, troop_Level);
    crownDamage = rules::cardLevelScaling(crownDamage, baseValueDMC, troop_Level);
    lifespan = rules::cardLevelScaling(lifespan, baseValueLS, troop_Level);
}

void magicAttack::DestroyTime(float delay) {
    object().parent()->removeAfter(delay);
}

void magicAttack::destroyMe(int viewid) {
    // The other player may name any view, and must not take a tower away by it.
    if (viewid == view().id()) object().remove();
}

Victims magicAttack::inRadius(LayerMask mask) const {
    return Victims::around(app(), object().position(), radius, mask);
}

void magicAttack::playSound() {
    audiosource->playOnce(hitSound);
}

void magicAttack::showSmoke() {
    if (smokeFX) scene().create(smokeFX, object().position());
}

}  // namespace korvane
