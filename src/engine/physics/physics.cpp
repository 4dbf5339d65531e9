#include "engine/physics/physics.h"

#include "engine/content/codec.h"
#include "engine/physics/contacts.h"
#include "engine/physics/dynamics.h"
#include "engine/scene/roster.h"

namespace korvane {
namespace {

bool passes(const Collider& collider, Filter filter) {
    return (filter.triggers || !collider.trigger) && filter.layers.has(collider.object().layer());
}

}  // namespace

Physics::Physics(Application& app) : app(app) {
    const Data& table = app.content().table("layers");
    const LayerMatrix layers(table["layers"]);
    dynamics = std::make_unique<Dynamics>(app, layers, readVec3(table["gravity"]));
    contacts = std::make_unique<Contacts>(app, layers);
}

Physics::~Physics() = default;

std::optional<RayHit> Physics::firstHit(const Ray& ray, float reach, Filter filter) const {
    const Vec3 half = ray.direction * reach / 2.F;
    const Bounds way{ray.origin + half, glm::abs(half)};
    std::optional<RayHit> nearest;
    for (Collider* collider : app.service<Roster<Collider>>().members()) {
        if (!passes(*collider, filter) || !overlap(way, collider->bounds())) continue;
        const auto entry = entryOf(ray, reach, collider->volume());
        if (!entry || (nearest && entry->distance >= nearest->distance)) continue;
        nearest = {*collider, ray.origin + ray.direction * entry->distance, entry->normal, entry->distance};
    }
    return nearest;
}

std::vector<Ref<Collider>> Physics::within(Vec3 center, float radius, Filter filter) const {
    const Volume sphere = Volume::sphere(center, radius);
    const Bounds around = sphere.bounds();
    std::vector<Ref<Collider>> found;
    for (Collider* collider : app.service<Roster<Collider>>().members()) {
        if (passes(*collider, filter) && overlap(around, collider->bounds()) && overlap(sphere, collider->volume())) {
            found.emplace_back(*collider);
        }
    }
    return found;
}

void Physics::step() {
    contacts->update(dynamics->step());
}

}  // namespace korvane
