#pragma once

#include <span>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/layers.h"

namespace korvane {

/// Two colliders in contact, by their ids.
struct Touch {
    std::uint64_t first;  ///< The trigger, or else the older.
    std::uint64_t second;
    Vec3 relativeVelocity{0};  ///< The second's less the first's.
    bool heardInEachStep = true;

    bool operator==(const Touch& other) const { return first == other.first && second == other.second; }
    bool operator<(const Touch& other) const { return std::tie(first, second) < std::tie(other.first, other.second); }
};

/// Finds the contacts in which nothing is pushed, and tells the listeners of all contacts. With hundreds of triggers
/// that overlap each other, this is ten times as fast as Bullet's pair cache.
class Contacts {
public:
    Contacts(Application& app, const LayerMatrix& layers) : app(app), layers(layers) {}

    /// `pushing` are the collisions that the simulation has found.
    void update(std::span<const Touch> pushing);

private:
    enum class Kind { Collision, Overlap };
    enum class Moment { Begin, Lasting, End };

    /// What the search needs of a collider, side by side in memory.
    struct Probe {
        Volume volume;
        Vec3 travel;  ///< The way it came in this step, if that is long enough to pass through something.
        Bounds swept;
        LayerMask layer;
        LayerMask meets;
        const Body* body;
        std::uint64_t id;
        bool plain;  ///< Upright and slow, as nearly all are.
        bool mobile;
        bool trigger;
        bool meetsTriggers;
        bool simulated;
        bool wantsCollisionSteps;
        bool wantsOverlapSteps;
    };

    /// Narrows a search down by slicing the ground plane along x and z, with one bit for each probe.
    class Slices {
    public:
        void build(std::span<const Probe> probes);
        /// Calls `visit` with the index of each probe that may reach into `bounds`, in rising order.
        template <class Visit>
        void forEachNear(const Bounds& bounds, Visit visit) const;

    private:
        static constexpr int count = 64;
        static constexpr float width = 1.5F;

        static std::array<int, 4> rowsOf(Vec3 upper, Vec3 lower);

        std::size_t words = 0;
        std::vector<std::uint64_t> bits;
    };

    Probe probeOf(Collider& collider) const;
    static bool meet(const Probe& a, const Probe& b);
    static bool meetOnTheWay(const Probe& a, const Probe& b);
    void findOverlaps();
    void findCollisions(std::span<const Touch> pushing);
    void report(Kind kind, const std::vector<Touch>& before, const std::vector<Touch>& now);
    void tellBoth(Kind kind, Moment moment, const Touch& touch);
    static void tell(Kind kind, Moment moment, Collider& own, const Collision& contact);
    /// Returns whether the listener wants to hear of a lasting contact.
    static bool call(ContactListener& listener, Kind kind, Moment moment, const Collision& contact);
    Collider* colliderWith(std::uint64_t id) const;

    Application& app;
    LayerMatrix layers;
    std::vector<Probe> seekers;  ///< The triggers.
    std::vector<Probe> targets;  ///< What a trigger can meet.
    Slices slices;
    std::vector<Touch> overlaps, overlapsBefore;
    std::vector<Touch> collisions, collisionsBefore;
};

}  // namespace korvane
