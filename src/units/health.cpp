/*
 * Keeps a unit's hit points on every client and carries out its death. A hit or a heal goes out as
 * a remote call, and each client applies it to its own copy. A copy that runs out of hit points
 * asks all clients to destroy the unit, and `isdestroyed` lets that happen once however many ask.
 * The width of the health bar comes from the owner alone, so all clients show the same one.
 */
#include "units/health.h"

#include "engine/audio/audio.h"
#include "engine/scene/description.h"
#include "engine/ui/picture.h"
#include "units/card_holder.h"

namespace korvane {

void baseTroop::describe(Description<baseTroop>& type) {
    type.field("dieFX", &baseTroop::dieFX);
    type.field("deathDropGO", &baseTroop::deathDropGO);
    type.field("smokeFX", &baseTroop::smokeFX);
    type.field("hit", &baseTroop::hit);
    type.field("slider", &baseTroop::slider);
    type.field("bar", &baseTroop::bar);
    type.field("barColors", &baseTroop::barColors);
    type.state("hitPoints", &baseTroop::hitPoints);
    type.state("maxHitPoints", &baseTroop::maxHitPoints);
    type.method("decreaseHealth", &baseTroop::decreaseHealth);
    type.method("SeatHealth", &baseTroop::SeatHealth).remote();
    type.method("GainHealth", &baseTroop::GainHealth).remote();
    type.method("SeatHealthBar", &baseTroop::SeatHealthBar).remote();
    // Every client's copy may reach its end by itself; no other client may end one that has not.
    type.method("destroy", &baseTroop::destroy).remote().ownersAlone([](const Component& health) {
        return static_cast<const baseTroop&>(health).dying();
    });
}

void baseTroop::takeSide(Side side) {
    object().setLayerOfTree(layersOf(side).mylayer);
    wearColours(object(), side);
    if (slider) slider->color = barColors[static_cast<std::size_t>(side)];
}

void baseTroop::decreaseHealth(float troop_damage) {
    if (!isdestroyed) view().callAll("SeatHealth", troop_damage);
}

void baseTroop::gainHealth(float heal) {
    if (!isdestroyed) view().callAll("GainHealth", heal);
}

void baseTroop::hitsound() {
    service<Audio>().playOnce(hit);
}

void baseTroop::beginDeath(float delay) {
    // Set before the wait, so that `dying` already holds when "destroy" arrives for a unit that
    // still has hit points.
    deathBegun = true;
    start(begindead(delay));
}

Routine baseTroop::begindead(float delay) {
    co_await seconds(delay);
    destroyMe();
}

void baseTroop::destroyMe() {
    if (!isdestroyed) view().callAll("destroy", view().id());
}

void baseTroop::deathDrop() {
    // Smoke belongs to the drop: a unit that drops nothing makes none here.
    if (!deathDropGO) return;
    scene().create(deathDropGO, object().position(), object().rotation());
    if (smokeFX) scene().create(smokeFX, object().position());
}

void baseTroop::SeatHealth(float troop_damage) {
    if (isdestroyed) return;                   // It stays until the end of the frame, and must not die twice.
    hitPoints -= std::max(troop_damage, 0.F);  // The other client names the amount, and a hit never heals.
    // Every client gets here by its own count, so several may send "destroy"; each makes its own
    // drop, as `deathDrop` creates it locally.
    if (hitPoints <= 0) {
        destroyMe();
        deathDrop();
    }
    announce(hitFlash);
}

void baseTroop::GainHealth(float heal) {
    // The other client names the amount, and only a heal spell heals, by no more than one of its pulses.
    if (!isHealedBy(heal)) return;
    // A unit at 90 of 100 that is healed by 20 ends at 100.
    hitPoints = std::min(hitPoints + std::max(heal, 0.F), maxHitPoints);
    announce(healFlash);
}

bool baseTroop::isHealedBy(float heal) const {
    const auto healers = scene().findAllByTag(tags::healer);
    // With no heal spell in the scene this is false, and the heal is dropped.
    return std::ranges::any_of(healers, [&](const Ref<Object>& source) {
        const Ref<Healer> healer = source->get<Healer>();
        return healer && healer->mayHeal(object(), heal);
    });
}

void baseTroop::announce(const StatusEffect& flash) {
    // The share that is left: 30 of 120 hit points send 0.25. The flash below needs no remote
    // call, since the hit or heal itself already runs on each client.
    if (view().isMine()) view().callAll("SeatHealthBar", hitPoints / maxHitPoints);
    object().broadcast("cColors", flash.args());
}

void baseTroop::SeatHealthBar(float health) {
    if (bar) bar->show();
    if (!slider) return;
    const Vec3 scale = slider->object().localScale();
    // Only the width follows the health; the other two scales stay as the template has them.
    slider->object().setLocalScale({health, scale.y, scale.z});
}

void baseTroop::destroy(int /*viewid*/) {
    if (std::exchange(isdestroyed, true)) return;
    if (dieFX) scene().create(dieFX, object().position());
    shakeCamera(scene());
    if (const auto parent = object().parent()) {
        // Has to run before the removal below, because `countChilds` still counts this unit and
        // takes 1 to mean the last. With two units left, removing first would leave a count of 1,
        // and the holder would take the survivor with it.
        if (const auto holder = parent->get<infoHolder>()) holder->countChilds();
    }
    object().remove();
}

}  // namespace korvane
