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
    std::optional<RayHit> nearest;
    eachEntry(ray, reach, filter, [&](const RayHit& hit) {
        if (!nearest || hit.distance < nearest->distance) nearest = hit;
    });
    return nearest;
}

std::vector<RayHit> Physics::allHits(const Ray& ray, float reach, Filter filter) const {
    std::vector<RayHit> hits;
    eachEntry(ray, reach, filter, [&](const RayHit& hit) { hits.push_back(hit); });
    std::ranges::stable_sort(hits, {}, &RayHit::distance);
    return hits;
}

void Physics::eachEntry(const Ray& ray, float reach, Filter filter,
                        const std::function<void(const RayHit&)>& visit) const {
    const Vec3 half = ray.direction * reach / 2.F;
    const Bounds way{ray.origin + half, glm::abs(half)};
    for (Collider* collider : app.service<Roster<Collider>>().members()) {
        if (!passes(*collider, filter) || !overlap(way, collider->bounds())) continue;
        if (const auto entry = entryOf(ray, reach, collider->volume())) {
            visit({*collider, ray.origin + ray.direction * entry->distance, entry->normal, entry->distance});
        }
    }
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
