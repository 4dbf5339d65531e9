/*
 * Flies a shot after its target and deals its damage on arrival. `fire` creates the copy and fills
 * in target, damage and layers, which `onStep` then relies on. Each step moves the shot, and once
 * it is close enough the owner's copy shows the impact and strikes, while other copies just
 * vanish.
 */
#include "units/projectile.h"

#include "engine/audio/audio.h"
#include "engine/scene/description.h"
#include "units/vulnerable.h"

namespace korvane {
namespace {

constexpr float arrivalDistance = 1;
/// Explosions are made above the tallest troop, so that none hides them.
constexpr float explosionHeight = 10;

}  // namespace

void towerAttack::describe(Description<towerAttack>& type) {
    type.field("isArea", &towerAttack::isArea);
    type.field("searchRange", &towerAttack::searchRange);
    type.field("bulletSpeed", &towerAttack::bulletSpeed);
    type.field("hitsound", &towerAttack::hitsound);
    type.field("explosion", &towerAttack::explosion);
    type.state("damage", &towerAttack::damage);
}

towerAttack& towerAttack::fire(const TemplateRef& projectile, const Object& muzzle, Ref<Object> target, float damage,
                               SideLayers layers) {
    Object& copy = muzzle.scene().create(projectile, muzzle.position(), muzzle.rotation());
    copy.setLayer(layers.mylayer);
    wearColours(copy, layers.mylayer == redUnitLayer ? Side::Red : Side::Blue);
    towerAttack& shot = *copy.get<towerAttack>();
    shot.target = target;
    shot.damage = damage;
    shot.layers = layers;
    return shot;
}

void towerAttack::onStep() {
    // A frame may hold several steps, and the removal waits for its end.
    if (destroyed) return;
    if (!target) return object().remove();

    // Measured before the move, so the hit falls in the step after the shot comes within range. At
    // speed 45 and steps of 0.02 seconds it moves 0.9: from 1.5 away it gets to 0.6, and strikes
    // in the next step.
    const float dist = object().distanceTo(*target);
    fly();
    if (dist > arrivalDistance) return;

    if (view().isMine()) {
        if (!isArea && !target->get<Vulnerable>()) return;
        showImpact();
        strike();
    }
    destroyed = true;
    object().remove();
}

void towerAttack::fly() {
    const Vec3 goal = target->position();
    const Vec3 next = moveTowards(object().position(), goal, bulletSpeed * clock().delta());
    object().setPosition(next);
    // Looks at the goal from its own height, so it turns without tilting. At the goal itself there
    // is no direction left to look in.
    if (next != goal) object().lookAt({goal.x, next.y, goal.z});
}

void towerAttack::strike() {
    // The splash is centred on the shot, which may be a little short of the target.
    if (isArea) return Victims::around(app(), object().position(), searchRange, layers.enemies()).hurt(damage, damage);

    // `onStep` has made sure that a single target has this component.
    Vulnerable& health = *target->get<Vulnerable>();
    health.hitsound();
    health.decreaseHealth(damage);
}

void towerAttack::showImpact() {
    service<Audio>().playOnce(hitsound);
    if (!explosion) return;

    const Vec3 place = object().position();
    scene().create(explosion, {.position = Vec3(place.x, explosionHeight, place.z)});
}

}  // namespace korvane
