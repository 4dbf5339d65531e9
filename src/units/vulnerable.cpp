/*
 * Gathers the towers and units whose colliders reach into a sphere, then deals each of them its
 * damage.
 */
#include "units/vulnerable.h"

#include "engine/physics/physics.h"
#include "units/contract.h"

namespace korvane {
namespace {

void addOnce(std::vector<Ref<Object>>& list, Ref<Object> object) {
    // An object with several colliders comes up once for each of them, and would otherwise be hurt
    // as often.
    if (std::ranges::find(list, object) == list.end()) list.push_back(object);
}

void hurtEach(const std::vector<Ref<Object>>& victims, float damage) {
    for (const auto& victim : victims) {
        // A victim may have gone since it was gathered, or have nothing to hurt; either is passed
        // over.
        if (const Ref<Vulnerable> health = victim ? victim->get<Vulnerable>() : nullptr) health->decreaseHealth(damage);
    }
}

}  // namespace

Victims Victims::around(Application& app, Vec3 center, float radius, LayerMask layers) {
    Victims victims;
    for (const auto& collider : app.service<Physics>().within(center, radius, Filter::solid(layers))) {
        Object& object = collider->object();
        if (object.tag() == tags::tower) addOnce(victims.towers, object);
        if (tags::isUnit(object.tag())) addOnce(victims.units, object);
    }
    return victims;
}

void Victims::hurt(float towerDamage, float unitDamage) const {
    hurtEach(towers, towerDamage);
    hurtEach(units, unitDamage);
}

}  // namespace korvane
