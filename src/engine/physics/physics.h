#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"

namespace korvane {

class Contacts;
class Dynamics;

/// Queries pass over this layer unless they name it.
inline constexpr int unseenLayer = 2;

/// Which colliders a query sees.
struct Filter {
    LayerMask layers = ~LayerMask::of(unseenLayer);
    bool triggers = true;

    static constexpr Filter solid(LayerMask layers = ~LayerMask::of(unseenLayer)) { return {layers, false}; }
};

struct RayHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance;
};

/// Moves the bodies and reports their contacts in each step. Its queries see the scene as it is at that very moment.
class Physics final : public Service {
public:
    static constexpr float endless = 1e4F;

    explicit Physics(Application& app);
    ~Physics() override;

    /// A ray does not see a collider that it starts in.
    std::optional<RayHit> firstHit(const Ray& ray, float reach = endless, Filter filter = {}) const;
    /// Every collider that the ray enters within its reach, nearest first.
    std::vector<RayHit> allHits(const Ray& ray, float reach, Filter filter = {}) const;
    /// The colliders that reach into the sphere, oldest first.
    std::vector<Ref<Collider>> within(Vec3 center, float radius, Filter filter = {}) const;

private:
    Order order() const override { return Order::Physics; }
    void step() override;
    void eachEntry(const Ray& ray, float reach, Filter filter, const std::function<void(const RayHit&)>& visit) const;

    /// The colliders that pass, in their order.
    template <class Visit>
    void forEachPassing(Filter filter, Visit visit) const;

    Application& app;
    /// The layer of each collider's object, by its place among all, side by side so that a query passes over those of
    /// other layers without reading them. Taken anew whenever a collider comes or goes or an object changes layer.
    mutable std::vector<int> colliderLayers;
    mutable std::optional<std::pair<std::uint64_t, std::uint64_t>> layersTakenAt;  ///< The roster's and the scene's.
    std::unique_ptr<Dynamics> dynamics;
    std::unique_ptr<Contacts> contacts;
};

}  // namespace korvane
