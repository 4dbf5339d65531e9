// The spells that act on an area. Whatever one pulse has reached gets all later ones too, wherever it goes.
#include "battle/spells/spell.h"
#include "units/health.h"

namespace korvane {
namespace {

constexpr float freezeFactor = 0.1F;

}  // namespace

// The first body decides for the whole strike: a tower means that towers alone are hurt, a unit
// that units alone are.
void magicAttack::strikeOnce(const Object& body) {
    if (body.tag() == tags::tower) return giveDamageCrown();
    giveDamage();
}

void magicAttack::beginVenom(const Object& body) {
    // The method is chosen once, by the first body, and each later pulse repeats it. The zero
    // makes the first pulse come without a wait.
    every(body.tag() == tags::tower ? "giveDamageCrown" : "giveDamage", 0, venompulse);
}

void magicAttack::beginTornado(const Object& /*body*/) {
    every("tornadoHit", 0, tornadopulse);
}

void magicAttack::beginHealing() {
    every("giveLife", 0, healpulse);
    playSound();
}

void magicAttack::beginRage() {
    every("giveRage", 0, venompulse);
}

void magicAttack::beginFreeze() {
    every("giveFreeze", 0, venompulse);
}

void magicAttack::giveDamage() {
    if (view().isMine()) hurtAll(inRadius(layers.enemies()).units, damage);
}

void magicAttack::giveDamageCrown() {
    if (view().isMine()) hurtAll(inRadius(layers.enemies()).towers, crownDamage);
}

void magicAttack::giveLife() {
    if (!view().isMine()) return;
    for (const auto& unit : collect(inRadius(layers.friends()).units)) {
        // Other units in reach are collected too, but the healing goes through baseTroop, so the
        // tag is tested first.
        if (tags::isTroop(unit->tag())) unit->get<baseTroop>()->gainHealth(heal);
    }
}

void magicAttack::giveRage() {
    bewitch(layers.friends(), "gainRageCR", {lifespan, TintColor::Rage, ragedDelayFactor});
}

void magicAttack::giveFreeze() {
    bewitch(layers.enemies(), "gainFreezeCR", {lifespan, TintColor::Freeze, freezeFactor});
}

// Runs on each client, because the spell's owner deals the damage while a troop is moved by its
// own owner, inside drag.
void magicAttack::tornadoHit() {
    for (const auto& unit : collect(inRadius(layers.enemies()).units)) {
        if (!tags::isTroop(unit->tag())) continue;
        if (view().isMine()) unit->get<baseTroop>()->decreaseHealth(damage);
        drag(*unit, pullForce);
    }
}

void magicAttack::hurtAll(const std::vector<Ref<Object>>& found, float amount) {
    for (const auto& victim : collect(found)) {
        victim->get<Vulnerable>()->decreaseHealth(amount);
        showSmoke();
    }
    // Once a pulse, even if nobody was hit, whereas the smoke comes once for each victim.
    playSound();
}

void magicAttack::bewitch(LayerMask mask, std::string_view message, const StatusEffect& effect) {
    const Victims found = inRadius(mask);
    // Called for its effect on the list: the next call returns the towers along with the units, so
    // both get the messages.
    collect(found.towers);
    for (const auto& target : collect(found.units)) {
        target->send(message, effect.args());
        target->send("cColors", effect.args());
    }
}

const std::vector<Ref<Object>>& magicAttack::collect(const std::vector<Ref<Object>>& found) {
    // Targets removed since the last pulse go first, so callers can use each entry without a test.
    std::erase_if(card, [](const Ref<Object>& target) { return !target; });
    for (const auto& target : found) {
        if (std::ranges::find(card, target) == card.end()) card.push_back(target);
    }
    // This is the member itself, not a copy: calling collect again inside a loop over the result
    // could invalidate that loop.
    return card;
}

}  // namespace korvane
