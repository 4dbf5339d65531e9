#include "engine/physics/contacts.h"

#include <bit>

#include "engine/physics/body.h"
#include "engine/scene/roster.h"

namespace korvane {
namespace {

/// Whatever goes farther in one step has been put there, and has met nothing on the way.
constexpr float longestTravel = 16;
/// The least distance between the places tried along a way.
constexpr float shortestStride = 0.1F;

Vec3 velocityOf(const Body* body) {
    return body ? body->velocity() : Vec3(0);
}

}  // namespace

// A row holds the probes that begin at or before a slice, or end at or after it; for x and for z.
std::array<int, 4> Contacts::Slices::rowsOf(Vec3 upper, Vec3 lower) {
    const auto slice = [](float place) {
        return static_cast<int>(glm::clamp(place / width + count / 2.F, 0.F, count - 1.F));
    };
    return {slice(upper.x), count + slice(upper.z), 3 * count - 1 - slice(lower.x), 4 * count - 1 - slice(lower.z)};
}

void Contacts::Slices::build(std::span<const Probe> probes) {
    words = probes.size() / 64 + 1;
    bits.assign(4 * count * words, 0);
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const auto& [center, halfSize] = probes[i].swept;
        for (const int row : rowsOf(center - halfSize, center + halfSize)) bits[row * words + i / 64] |= 1ULL << i % 64;
    }
    for (int row = 0; row < 4 * count; ++row) {
        if (row % count == 0) continue;
        for (std::size_t word = 0; word < words; ++word) bits[row * words + word] |= bits[(row - 1) * words + word];
    }
}

template <class Visit>
void Contacts::Slices::forEachNear(const Bounds& bounds, Visit visit) const {
    const auto rows = rowsOf(bounds.center + bounds.halfSize, bounds.center - bounds.halfSize);
    for (std::size_t word = 0; word < words; ++word) {
        std::uint64_t near = ~0ULL;
        for (const int row : rows) near &= bits[row * words + word];
        for (; near != 0; near &= near - 1) visit(word * 64 + std::countr_zero(near));
    }
}

void Contacts::update(std::span<const Touch> pushing) {
    seekers.clear();
    targets.clear();
    for (Collider* collider : app.service<Roster<Collider>>().members()) {
        const Probe probe = probeOf(*collider);
        if (probe.trigger) seekers.push_back(probe);
        if (!probe.trigger || probe.meetsTriggers) targets.push_back(probe);
    }
    slices.build(targets);
    findCollisions(pushing);
    findOverlaps();

    report(Kind::Overlap, overlapsBefore, overlaps);
    report(Kind::Collision, collisionsBefore, collisions);
}

Contacts::Probe Contacts::probeOf(Collider& collider) const {
    const Volume& volume = collider.volume();
    const Bounds& bounds = collider.bounds();
    Vec3 travel = volume.center - std::exchange(collider.lastCenter, volume.center).value_or(volume.center);
    const float distance = glm::length(travel);
    collider.hasMoved |= distance > 0;
    if (distance <= volume.thickness() || distance > longestTravel) travel = Vec3(0);

    const Body* body = collider.carrier.pointer();
    const int layer = collider.object().layer();
    return {.volume = volume,
            .travel = travel,
            .swept = {bounds.center - travel / 2.F, bounds.halfSize + glm::abs(travel) / 2.F},
            .layer = LayerMask::of(layer),
            .meets = layers.metBy(layer),
            .body = body,
            .id = collider.id(),
            .plain = volume.upright() && travel == Vec3(0),
            .mobile = body || collider.hasMoved,
            .trigger = collider.trigger,
            .meetsTriggers = collider.meetsTriggers,
            .simulated = body && !body->kinematic,
            .wantsCollisionSteps = collider.wantsCollisionSteps,
            .wantsOverlapSteps = collider.wantsOverlapSteps};
}

inline bool Contacts::meet(const Probe& a, const Probe& b) {
    if ((a.meets.bits & b.layer.bits) == 0 || !(a.mobile || b.mobile) || (a.body && a.body == b.body)) return false;
    if (!a.plain || !b.plain) return meetOnTheWay(a, b);
    return isNear(a.volume.center - b.volume.center, a.volume.size + b.volume.size, a.volume.radius + b.volume.radius);
}

bool Contacts::meetOnTheWay(const Probe& a, const Probe& b) {
    if (!overlap(a.swept, b.swept)) return false;
    if (overlap(a.volume, b.volume)) return true;
    if (a.travel == b.travel) return false;

    const Vec3 travel = a.travel - b.travel;
    const float stride = std::max(a.volume.thickness() + b.volume.thickness(), shortestStride);
    const float strides = std::ceil(glm::length(travel) / stride);
    Volume earlier = a.volume;
    for (int i = 1; i < static_cast<int>(strides); ++i) {
        earlier.center -= travel / strides;
        if (overlap(earlier, b.volume)) return true;
    }
    return false;
}

void Contacts::findOverlaps() {
    overlapsBefore.swap(overlaps);
    overlaps.clear();
    for (const Probe& seeker : seekers) {
        slices.forEachNear(seeker.swept, [&](std::size_t index) {
            const Probe& target = targets[index];
            const bool foundFromOtherSide = target.trigger && seeker.meetsTriggers && target.id <= seeker.id;
            if (foundFromOtherSide || !meet(seeker, target)) return;
            overlaps.push_back({seeker.id, target.id, Vec3(0), seeker.wantsOverlapSteps || target.wantsOverlapSteps});
        });
    }
}

void Contacts::findCollisions(std::span<const Touch> pushing) {
    collisionsBefore.swap(collisions);
    collisions.assign(pushing.begin(), pushing.end());
    const auto isPassive = [](const Probe& probe) { return !probe.trigger && !probe.simulated; };
    for (const Probe& first : targets) {
        if (!isPassive(first)) continue;
        slices.forEachNear(first.swept, [&](std::size_t index) {
            const Probe& second = targets[index];
            if (second.id <= first.id || !isPassive(second) || !meet(first, second)) return;
            collisions.push_back({first.id, second.id, velocityOf(second.body) - velocityOf(first.body),
                                  first.wantsCollisionSteps || second.wantsCollisionSteps});
        });
    }
    if (pushing.empty()) return;
    std::stable_sort(collisions.begin(), collisions.end());
    collisions.erase(std::unique(collisions.begin(), collisions.end()), collisions.end());
}

void Contacts::report(Kind kind, const std::vector<Touch>& before, const std::vector<Touch>& now) {
    auto old = before.begin();
    for (const Touch& touch : now) {
        for (; old != before.end() && *old < touch; ++old) tellBoth(kind, Moment::End, *old);
        if (old == before.end() || touch < *old) {
            tellBoth(kind, Moment::Begin, touch);
        } else {
            ++old;
            if (touch.heardInEachStep) tellBoth(kind, Moment::Lasting, touch);
        }
    }
    for (; old != before.end(); ++old) tellBoth(kind, Moment::End, *old);
}

void Contacts::tellBoth(Kind kind, Moment moment, const Touch& touch) {
    Collider* first = colliderWith(touch.first);
    Collider* second = colliderWith(touch.second);
    if (!first || !second) return;
    tell(kind, moment, *first, {*second, touch.relativeVelocity});
    tell(kind, moment, *second, {*first, -touch.relativeVelocity});
}

void Contacts::tell(Kind kind, Moment moment, Collider& own, const Collision& contact) {
    bool& wantsSteps = kind == Kind::Overlap ? own.wantsOverlapSteps : own.wantsCollisionSteps;
    if (moment == Moment::Lasting && !wantsSteps) return;

    wantsSteps = false;
    const auto tellObject = [&](const Object& object) {
        for (const auto& listener : object.getAll<ContactListener>()) {
            auto& component = dynamic_cast<Component&>(*listener);
            bool wanted = true;
            if (component.running()) component.guarded([&] { wanted = call(*listener, kind, moment, contact); });
            wantsSteps |= wanted;
        }
    };
    tellObject(own.object());
    if (own.carrier && &own.carrier->object() != &own.object()) tellObject(own.carrier->object());
}

bool Contacts::call(ContactListener& listener, Kind kind, Moment moment, const Collision& contact) {
    if (kind == Kind::Overlap) {
        if (moment == Moment::Begin) listener.onOverlapBegin(contact.other);
        if (moment == Moment::Lasting) listener.whileOverlapping(contact.other);
        if (moment == Moment::End) listener.onOverlapEnd(contact.other);
        return listener.wantsOverlapSteps;
    }
    if (moment == Moment::Begin) listener.onCollisionBegin(contact);
    if (moment == Moment::Lasting) listener.whileColliding(contact);
    if (moment == Moment::End) listener.onCollisionEnd(contact.other);
    return listener.wantsCollisionSteps;
}

Collider* Contacts::colliderWith(std::uint64_t id) const {
    return app.service<Roster<Collider>>().find(id);
}

}  // namespace korvane
