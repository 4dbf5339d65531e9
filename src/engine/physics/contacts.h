#pragma once

#include <optional>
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
///
/// A crowd keeps most of its contacts from one step to the next. So each round, upright collider gathers the others of
/// its kind that lie within `reach`, and does so again only once it has come half of that way; a pair is measured
/// again only once its two have come, between them, as far as the gap that it had. The pairs with a box, a model or a
/// collider that crossed a long way are found anew in each step.
class Contacts {
public:
    Contacts(Application& app, const LayerMatrix& layers) : app(app), layers(layers) {}

    /// `pushing` are the collisions that the simulation has found.
    void update(std::span<const Touch> pushing);

private:
    enum class Kind { Collision, Overlap };
    enum class Moment { Begin, Lasting, End };

    /// What tells of two probes whether they can meet so that either one's listeners hear of it, as far as their layers
    /// tell. A few bytes of each, so that a search rules most others out without reading their probes.
    struct Sieve {
        LayerMask layer;
        LayerMask meets;
        /// Those of the others that its listeners hear of, of each kind.
        LayerMask collisionsHeard;
        LayerMask overlapsHeard;

        LayerMask heard(Kind kind) const { return kind == Kind::Overlap ? overlapsHeard : collisionsHeard; }
        bool operator==(const Sieve& other) const {
            return layer.bits == other.layer.bits && meets.bits == other.meets.bits &&
                   collisionsHeard.bits == other.collisionsHeard.bits && overlapsHeard.bits == other.overlapsHeard.bits;
        }
        static bool passes(Kind kind, Sieve first, Sieve second) {
            return (first.meets.bits & second.layer.bits) != 0 && ((first.heard(kind).bits & second.layer.bits) != 0 ||
                                                                   (second.heard(kind).bits & first.layer.bits) != 0);
        }
    };

    /// What the search needs of a collider, side by side in memory.
    struct Probe {
        Volume volume;
        Vec3 travel;  ///< The way it came in this step, if that is long enough to pass through something.
        Bounds swept;
        /// At least the length of its way since all gathered anew. In double precision, as it adds up many short steps.
        double odometer = 0;
        double gatheredAt = 0;  ///< Its odometer when it last gathered its pairs.
        /// Its body's, when the probe was taken. A probe of the step before may outlive its body.
        Vec3 velocity;
        Sieve sieve;
        const Body* body;  ///< Compared, never followed.
        std::uint64_t id;
        bool fresh;  ///< Just switched on, or put somewhere without passing the way between.
        bool round;  ///< Upright, so that its turning makes no difference, as with nearly all.
        bool plain;  ///< Round, and slow in this step.
        bool mobile;
        bool trigger;
        bool meetsTriggers;
        bool simulated;
        bool wantsCollisionSteps;
        bool wantsOverlapSteps;

        /// Neither a trigger nor moved by the simulation.
        bool passive() const { return !trigger && !simulated; }
        /// The same collider, meeting the same others in the same way, wherever it is.
        bool keepsItsPairs(const Probe& before) const;
    };

    /// What following a pair needs of a probe in most steps, close together.
    struct Motion {
        double odometer;
        bool plain;
        bool wantsCollisionSteps;
        bool wantsOverlapSteps;

        bool wants(Kind kind) const { return kind == Kind::Overlap ? wantsOverlapSteps : wantsCollisionSteps; }
    };

    /// Where a probe is, for measuring round ones against each other, close together.
    struct Shape {
        Vec3 center;
        float radius;
        Vec3 size;
    };

    /// A round probe within `reach` of a first one when either gathered, by its place among the targets.
    /// Eight bytes, as a crowd keeps tens of thousands of them and follows them all up in each step.
    struct Pair {
        std::uint32_t second : 31;
        std::uint32_t touching : 1;
        /// Their odometers add up to this before they can begin or cease to touch. Rounded down, so that the pair is
        /// followed up no later than it must be.
        float until;
    };

    /// The contacts of one kind.
    struct Pairs {
        std::vector<std::vector<Pair>> near;  ///< By the first's place, in the order of the seconds.
        /// For each target, by its place, a bit for each first that keeps a pair with it, so that a target that
        /// gathers passes over those at once.
        std::vector<std::uint64_t> keepers;
        std::size_t keeperWords = 0;
        /// The others, found anew in each step, and those that the simulation found.
        std::vector<Touch> passing, passingBefore;

        void forgetAll(std::size_t firsts, std::size_t seconds);
        std::span<const std::uint64_t> keepersOf(std::uint32_t second) const {
            return std::span(keepers).subspan(second * keeperWords, keeperWords);
        }
        void setKept(std::uint32_t first, std::uint32_t second, bool kept) {
            std::uint64_t& word = keepers[second * keeperWords + first / 64];
            const std::uint64_t bit = 1ULL << first % 64;
            word = kept ? word | bit : word & ~bit;
        }
    };

    struct Measure {
        bool touches;
        float gap;  ///< Between their surfaces; less than 0 where they overlap.
    };

    struct Change {
        Touch touch;
        Moment moment;

        bool operator<(const Change& other) const { return touch < other.touch; }
    };

    /// Narrows a search down by slicing the ground plane along x and z, with one bit for each probe.
    class Slices {
    public:
        void build(std::span<const Probe> probes);
        /// Of the probes at those places only, which it then names by their order among the places.
        void build(std::span<const Probe> probes, std::span<const std::uint32_t> places);
        /// Calls `visit` with the index of each probe that may reach into `bounds`, in rising order, but for those
        /// whose bits are set in `passed`.
        template <class Visit>
        void forEachNear(const Bounds& bounds, Visit visit, std::span<const std::uint64_t> passed = {}) const;

    private:
        static constexpr int count = 64;
        static constexpr float width = 1.5F;

        static std::array<int, 4> rowsOf(Vec3 upper, Vec3 lower);
        template <class Swept>
        void build(std::size_t size, Swept swept);

        std::size_t words = 0;
        std::vector<std::uint64_t> bits;
    };

    Probe probeOf(Collider& collider) const;
    /// Returns whether it keeps the pairs of the probe that had its place.
    static bool add(const Probe& probe, std::vector<Probe>& probes, const std::vector<Probe>& before);
    static bool isDue(const Probe& probe);

    std::span<const Probe> firsts(Kind kind) const { return kind == Kind::Overlap ? seekers : targets; }
    std::span<const Sieve> firstSieves(Kind kind) const { return kind == Kind::Overlap ? seekerSieves : targetSieves; }
    std::span<const Motion> firstMotions(Kind kind) const {
        return kind == Kind::Overlap ? seekerMotions : targetMotions;
    }
    std::span<const Shape> firstShapes(Kind kind) const { return kind == Kind::Overlap ? seekerShapes : targetShapes; }
    std::span<const Probe> firstsBefore(Kind kind) const {
        return kind == Kind::Overlap ? seekersBefore : targetsBefore;
    }
    /// Whether they can meet, and some listener of either would hear of it.
    static bool mayMeet(Kind kind, const Probe& a, const Probe& b);
    static bool meetOnTheWay(const Probe& a, const Probe& b);
    /// Of two round probes, where they are now.
    static Measure measure(const Shape& a, const Shape& b);
    /// Whether either wants to hear of every further step of their contact.
    static bool heard(Kind kind, const Probe& a, const Probe& b);
    static Touch touchOf(Kind kind, const Probe& a, const Probe& b);

    void update(Kind kind, Pairs& pairs, bool gather, std::span<const Touch> pushing, std::vector<Change>& changes);
    void followNear(Kind kind, Pairs& pairs, std::vector<Change>& changes) const;
    /// Gathers anew the pairs in which that probe is the first, and adds those in which the probe at `second` is.
    void gatherAsFirst(Kind kind, Pairs& pairs, std::uint32_t first, std::vector<Change>& changes) const;
    void gatherAsSecond(Kind kind, Pairs& pairs, std::uint32_t second, std::vector<Change>& changes) const;
    /// A pair of round probes that may meet, if they are near enough to keep.
    std::optional<Pair> pairOf(Kind kind, std::uint32_t first, std::uint32_t second, bool& touches) const;
    void findPassing(Kind kind, Pairs& pairs, std::span<const Touch> pushing) const;
    /// All the touches, in order, of pairs gathered among these lists.
    static std::vector<Touch> touching(Kind kind, std::span<const Probe> firstList, std::span<const Probe> secondList,
                                       const Pairs& pairs);
    static void compare(const std::vector<Touch>& before, const std::vector<Touch>& now, std::vector<Change>& changes);

    void tellBoth(Kind kind, Moment moment, const Touch& touch);
    static void tell(Kind kind, Moment moment, Collider& own, const Collision& contact);
    static const std::vector<std::pair<Component*, ContactListener*>>& hearersOf(Collider& collider);
    /// Returns whether the listener wants to hear of a lasting contact.
    static bool call(ContactListener& listener, Kind kind, Moment moment, const Collision& contact);
    Collider* colliderWith(std::uint64_t id) const;

    Application& app;
    LayerMatrix layers;
    std::vector<Probe> seekers, seekersBefore;  ///< The triggers.
    std::vector<Probe> targets, targetsBefore;  ///< What a trigger can meet.
    std::vector<Motion> seekerMotions, targetMotions;
    std::vector<Sieve> seekerSieves, targetSieves;
    std::vector<Shape> seekerShapes, targetShapes;
    std::vector<std::uint32_t> unround;  ///< The places of the targets that are not round.
    Slices slices;                       ///< Of all targets.
    Slices seekerSlices;
    Slices unroundSlices;  ///< Of the targets in `unround`.
    Pairs overlaps, collisions;
    std::vector<Change> overlapChanges, collisionChanges;
};

}  // namespace korvane
