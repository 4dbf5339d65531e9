/*
 * Answers ray and sphere queries over the colliders and runs the simulation step. Queries go
 * through forEachPassing, which filters by layer and trigger, then compare bounds before the
 * costlier exact test on the volume. The step hands the collisions from Dynamics straight to
 * Contacts, and both work from the same layer matrix.
 */
#include "engine/physics/physics.h"

#include "engine/content/codec.h"
#include "engine/physics/contacts.h"
#include "engine/physics/dynamics.h"
#include "engine/scene/roster.h"
#include "engine/scene/scene.h"

namespace korvane {

Physics::Physics(Application& app) : app(app) {
    const Data& table = app.content().table("layers");
    const LayerMatrix layers(table["layers"]);
    dynamics = std::make_unique<Dynamics>(app, layers, readVec3(table["gravity"]));
    contacts = std::make_unique<Contacts>(app, layers);
}

// Defined here because the header only declares Contacts and Dynamics, and unique_ptr needs the
// full types to delete them.
Physics::~Physics() = default;

template <class Visit>
void Physics::forEachPassing(Filter filter, Visit visit) const {
    const auto& roster = app.service<Roster<Collider>>();
    const auto members = roster.members();
    const std::pair versions{roster.version(), app.scene().layersVersion()};
    // layersTakenAt starts empty, so the first query always fills the list. Entry i belongs to
    // members[i].
    if (layersTakenAt != versions) {
        colliderLayers.clear();
        for (const Collider* collider : members) colliderLayers.push_back(collider->object().layer());
        layersTakenAt = versions;
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!filter.layers.has(colliderLayers[i])) continue;
        Collider& collider = *members[i];
        if (filter.triggers || !collider.trigger) visit(collider);
    }
}

std::optional<RayHit> Physics::firstHit(const Ray& ray, float reach, Filter filter) const {
    std::optional<RayHit> nearest;
    eachEntry(ray, reach, filter, [&](const RayHit& hit) {
        // On equal distances the collider visited first stays.
        if (!nearest || hit.distance < nearest->distance) nearest = hit;
    });
    return nearest;
}

std::vector<RayHit> Physics::allHits(const Ray& ray, float reach, Filter filter) const {
    std::vector<RayHit> hits;
    eachEntry(ray, reach, filter, [&](const RayHit& hit) { hits.push_back(hit); });
    // The stable sort leaves hits at equal distance in collider order.
    std::ranges::stable_sort(hits, {}, &RayHit::distance);
    return hits;
}

void Physics::eachEntry(const Ray& ray, float reach, Filter filter,
                        const std::function<void(const RayHit&)>& visit) const {
    // The box around the whole ray: from the origin along x with a reach of 10, its center is at 5
    // and its half size is 5 along x and 0 elsewhere.
    const Vec3 half = ray.direction * reach / 2.F;
    const Bounds way{ray.origin + half, glm::abs(half)};
    forEachPassing(filter, [&](Collider& collider) {
        if (!overlap(way, collider.bounds())) return;
        if (const auto entry = entryOf(ray, reach, collider.volume())) {
            visit({collider, ray.origin + ray.direction * entry->distance, entry->normal, entry->distance});
        }
    });
}

std::vector<Ref<Collider>> Physics::within(Vec3 center, float radius, Filter filter) const {
    const Volume sphere = Volume::sphere(center, radius);
    const Bounds around = sphere.bounds();
    std::vector<Ref<Collider>> found;
    forEachPassing(filter, [&](Collider& collider) {
        if (overlap(around, collider.bounds()) && overlap(sphere, collider.volume())) found.emplace_back(collider);
    });
    return found;
}

void Physics::step() {
    // Contacts are updated even when nothing is simulated, then with an empty list of collisions.
    contacts->update(dynamics->step());
}

}  // namespace korvane
