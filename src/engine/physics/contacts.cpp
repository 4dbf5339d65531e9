/*
 * In each step, makes a probe of every collider in the roster, finds which probes touch, and tells
 * the listeners of both sides what began, lasted or ended. Two round probes are handled as a kept
 * pair, which followNear() measures again when their odometers call for it and the gather methods
 * find. Pairs with any other probe are found anew by findPassing(), which also takes in the
 * simulation's touches. Kept pairs name places in the seeker and target lists, so a collider that
 * comes, goes or changes its nature makes all gather again. Listeners run last, when both kinds of
 * contact are settled.
 */
#include "engine/physics/contacts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/physics/body.h"
#include "engine/scene/roster.h"

namespace korvane {
namespace {

/// Whatever goes farther in one step has been put there, and has met nothing on the way.
constexpr float longestTravel = 16;
/// The least distance between the places tried along a way.
constexpr float shortestStride = 0.1F;
/// Round colliders nearer to each other than this are kept as a pair. A wider reach gathers less often and keeps more
/// pairs.
constexpr float reach = 2;
/// The "until" of a pair that has gone out of reach, to be dropped with the others of its first.
constexpr float dropped = -1;
/// More than the rounding of a short step's length, or of a gap between two colliders, can take away.
constexpr float wayTolerance = 1e-4F;
constexpr float gapTolerance = 1e-3F;

/// How far two probes may go between them before their contact can change: none, not less, where they are within the
/// rounding of touching, as a way below zero marks a pair to drop.
float slackOf(float gap) {
    // A gap of 0.5 gives 0.499 and an overlap of -0.3 gives 0.299, as either has to be used up
    // before the contact can change. A gap of 0.0005 gives 0, so that pair is measured again in
    // the next step.
    return std::isfinite(gap) ? std::max(std::abs(gap) - gapTolerance, 0.F) : 0;
}

/// A float that is not more. Lowered first by more than the rounding to a float can add.
float atMost(double way) {
    // Rounding to the nearest float adds at most 2^-24 of the value, so 2^-22 is ample. A way of 0
    // stays 0, so no way of 0 or more can be mistaken for `dropped`.
    return static_cast<float>(way - std::abs(way) * 0x1p-22);
}

}  // namespace

// A row holds the probes that begin at or before a slice, or end at or after it; for x and for z.
std::array<int, 4> Contacts::Slices::rowsOf(Vec3 upper, Vec3 lower) {
    // A place that is no number, which a fault elsewhere may leave, lies in the first slice.
    const auto slice = [](float place) {
        // The slices span -48 to 48, and whatever lies outside falls into the first or the last. A
        // place of 3 gives 3 / 1.5 + 32, which is slice 34.
        const float at = place / width + count / 2.F;
        return std::isnan(at) ? 0 : static_cast<int>(glm::clamp(at, 0.F, count - 1.F));
    };
    // Four blocks of 64 rows: beginnings in x, beginnings in z, ends in x, ends in z. The blocks
    // of ends run backwards, so slice 34 in x is row 191 - 34 = 157, and build() can fill all four
    // by handing bits on to the next row.
    return {slice(upper.x), count + slice(upper.z), 3 * count - 1 - slice(lower.x), 4 * count - 1 - slice(lower.z)};
}

void Contacts::Slices::build(std::span<const Probe> probes) {
    build(probes.size(), [&](std::size_t i) { return probes[i].swept; });
}

void Contacts::Slices::build(std::span<const Probe> probes, std::span<const std::uint32_t> places) {
    build(places.size(), [&](std::size_t i) { return probes[places[i]].swept; });
}

template <class Swept>
void Contacts::Slices::build(std::size_t size, Swept swept) {
    // There is at least one word, even without probes. Bits past `size` stay 0 in all rows, so
    // forEachNear() does not visit them.
    words = size / 64 + 1;
    bits.assign(4 * count * words, 0);
    for (std::size_t i = 0; i < size; ++i) {
        const auto [center, halfSize] = swept(i);
        // The two ends are passed the other way round than in forEachNear(). A probe is marked in
        // the rows of beginnings by where it begins, while a search looks there by where its
        // bounds end.
        for (const int row : rowsOf(center - halfSize, center + halfSize)) bits[row * words + i / 64] |= 1ULL << i % 64;
    }
    for (int row = 0; row < 4 * count; ++row) {
        // A probe that begins in slice 10 is thus found in rows 10 to 63 of its block. The first
        // row of a block takes nothing over, or it would inherit the probes of another axis or
        // end.
        if (row % count == 0) continue;
        for (std::size_t word = 0; word < words; ++word) bits[row * words + word] |= bits[(row - 1) * words + word];
    }
}

template <class Visit>
void Contacts::Slices::forEachNear(const Bounds& bounds, Visit visit, std::span<const std::uint64_t> passed) const {
    const auto rows = rowsOf(bounds.center + bounds.halfSize, bounds.center - bounds.halfSize);
    for (std::size_t word = 0; word < words; ++word) {
        std::uint64_t near = passed.empty() ? ~0ULL : ~passed[word];
        // What remains begins no later than the bounds end, and ends no earlier than they begin,
        // in both x and z. Height is not looked at and the slices are coarse, so the visitor still
        // has to measure.
        for (const int row : rows) near &= bits[row * words + word];
        // Takes the lowest bit, then clears it: bits 1 and 3 of word 1 give the indices 65 and 67.
        for (; near != 0; near &= near - 1) visit(word * 64 + std::countr_zero(near));
    }
}

void Contacts::Pairs::forgetAll(std::size_t firsts, std::size_t seconds) {
    near.assign(firsts, {});
    // Has to be the same number of words that Slices::build() makes for as many probes, since
    // forEachNear() reads the keepers word by word beside its own rows.
    keeperWords = firsts / 64 + 1;
    keepers.assign(seconds * keeperWords, 0);
}

bool Contacts::Probe::keepsItsPairs(const Probe& before) const {
    // These are the values that mayMeet() rests on, those that decide whether a pair is kept at
    // all, and the shape that gaps were measured with. If one differs, the kept pairs may lack one
    // that can now meet, or hold one that no longer can.
    return id == before.id && !fresh && sieve == before.sieve && body == before.body && round == before.round &&
           mobile == before.mobile && trigger == before.trigger && meetsTriggers == before.meetsTriggers &&
           simulated == before.simulated && volume.form == before.volume.form && volume.size == before.volume.size &&
           volume.radius == before.volume.radius;
}

void Contacts::update(std::span<const Touch> pushing) {
    seekersBefore.swap(seekers);
    targetsBefore.swap(targets);
    seekers.clear();
    targets.clear();
    bool gather = false;
    // The merges and comparisons further on need touches sorted by id, while pairs are visited by
    // place, so the roster has to list its members by rising id. A trigger that meets triggers
    // goes into both lists.
    for (Collider* collider : app.service<Roster<Collider>>().members()) {
        const Probe probe = probeOf(*collider);
        if (probe.trigger) gather |= !add(probe, seekers, seekersBefore);
        if (!probe.trigger || probe.meetsTriggers) gather |= !add(probe, targets, targetsBefore);
    }
    // When colliders leave from the end of a list, all the others still match their places, and
    // only the size tells.
    gather |= seekers.size() != seekersBefore.size() || targets.size() != targetsBefore.size();
    // Every pair will be measured anew, so nothing depends on the old odometers any more. Starting
    // from 0 keeps the sums small, and with them the rounding of `until`, which is only a float.
    if (gather) {
        for (auto* probes : {&seekers, &targets}) {
            for (Probe& probe : *probes) probe.odometer = probe.gatheredAt = 0;
        }
    }
    const auto sideBySide = [](const std::vector<Probe>& probes, std::vector<Motion>& motions,
                               std::vector<Sieve>& sieves, std::vector<Shape>& shapes) {
        motions.clear();
        sieves.clear();
        shapes.clear();
        for (const Probe& probe : probes) {
            motions.push_back({probe.odometer, probe.plain, probe.wantsCollisionSteps, probe.wantsOverlapSteps});
            sieves.push_back(probe.sieve);
            shapes.push_back({probe.volume.center, probe.volume.radius, probe.volume.size});
        }
    };
    sideBySide(seekers, seekerMotions, seekerSieves, seekerShapes);
    sideBySide(targets, targetMotions, targetSieves, targetShapes);

    unround.clear();
    for (std::uint32_t i = 0; i < targets.size(); ++i) {
        if (!targets[i].round) unround.push_back(i);
    }
    slices.build(targets);
    seekerSlices.build(seekers);
    unroundSlices.build(targets, unround);

    // Both kinds are found before any listener runs, as the probes show the scene at this moment.
    overlapChanges.clear();
    collisionChanges.clear();
    update(Kind::Overlap, overlaps, gather, {}, overlapChanges);
    update(Kind::Collision, collisions, gather, pushing, collisionChanges);
    // Both kinds ask isDue(), so this has to wait for the second. Done between the two, it would
    // keep the collisions from gathering.
    for (auto* probes : {&seekers, &targets}) {
        for (Probe& probe : *probes) {
            if (isDue(probe)) probe.gatheredAt = probe.odometer;
        }
    }
    // From here on the probes are no longer read, so a listener may switch colliders on or off.
    // The changes name their colliders by id, which is looked up only when each is told.
    for (const Change& change : overlapChanges) tellBoth(Kind::Overlap, change.moment, change.touch);
    for (const Change& change : collisionChanges) tellBoth(Kind::Collision, change.moment, change.touch);
}

// This also writes to the collider: its centre is stored for the next step, and hasMoved stays set
// from the first movement on. A second call in the same step would therefore see no travel.
Contacts::Probe Contacts::probeOf(Collider& collider) const {
    const Volume& volume = collider.volume();
    const Bounds& bounds = collider.bounds();
    const bool wasPlaced = collider.lastCenter.has_value();
    Vec3 travel = volume.center - std::exchange(collider.lastCenter, volume.center).value_or(volume.center);
    const float distance = glm::length(travel);
    // A way that cannot be measured, to or from nowhere, counts as a jump.
    const bool fresh = !wasPlaced || !std::isfinite(distance);
    collider.hasMoved |= distance > 0;
    // Only a way longer than the collider is thick, and no longer than longestTravel, is searched
    // along. With a thickness of 1, ways of 0.4 and 20 give no travel, and one of 3 is kept. The
    // test is negated so that a way that is no number gives none either. The odometer counts all
    // of these but the last.
    if (!(distance > volume.thickness() && distance <= longestTravel)) travel = Vec3(0);

    const Body* body = collider.carrier.pointer();
    const int layer = collider.object().layer();
    LayerMask collisionsHeard;
    LayerMask overlapsHeard;
    for (const auto& [component, listener] : hearersOf(collider)) {
        collisionsHeard = collisionsHeard | listener->collisionsHeard();
        overlapsHeard = overlapsHeard | listener->overlapsHeard();
    }
    // The swept bounds reach back over the way: a half size of 1 that came from x = 0 to 3 gives a
    // centre of 1.5 and a half size of 2.5, thus -1 to 4. The odometer holds this step's way alone
    // until add() puts the earlier ones on top.
    return {.volume = volume,
            .travel = travel,
            .swept = {bounds.center - travel / 2.F, bounds.halfSize + glm::abs(travel) / 2.F},
            .odometer = distance > 0 ? static_cast<double>(distance + wayTolerance) : 0,
            .velocity = body ? body->velocity() : Vec3(0),
            .sieve = {LayerMask::of(layer), layers.metBy(layer), collisionsHeard, overlapsHeard},
            .body = body,
            .id = collider.id(),
            .fresh = fresh,
            .round = volume.upright(),
            .plain = volume.upright() && travel == Vec3(0),
            .mobile = body || collider.hasMoved,
            .trigger = collider.trigger,
            .meetsTriggers = collider.meetsTriggers,
            .simulated = body && !body->kinematic,
            .wantsCollisionSteps = collider.wantsCollisionSteps,
            .wantsOverlapSteps = collider.wantsOverlapSteps};
}

// The pairs are kept by the places of their probes, which stay as they are while no collider comes or goes. So a probe
// is compared with the one that had its place in the step before, and carries on its way, as it is taken.
bool Contacts::add(const Probe& probe, std::vector<Probe>& probes, const std::vector<Probe>& before) {
    const std::size_t place = probes.size();
    Probe& added = probes.emplace_back(probe);
    const bool kept = place < before.size() && added.keepsItsPairs(before[place]);
    if (kept) {
        // The `until` of its pairs was reckoned from these sums, so they have to run on without a
        // break.
        added.odometer += before[place].odometer;
        added.gatheredAt = before[place].gatheredAt;
    }
    return kept;
}

// A pair that is not kept lay at least `reach` apart when one of its two last gathered, and neither has since come half
// of that way, so it cannot touch.
bool Contacts::isDue(const Probe& probe) {
    // Due from 0.999 on. Two that both stay below that have closed less than 1.998 of a gap that
    // was at least 2.
    return probe.round && probe.odometer - probe.gatheredAt >= reach / 2 - gapTolerance;
}

// For overlaps `a` is a seeker and `b` a target. For collisions both are targets, so comparing ids
// lets each pair through once and keeps a probe from meeting itself. Collisions with a simulated
// body are not looked for here, as they come in through `pushing`.
bool Contacts::mayMeet(Kind kind, const Probe& a, const Probe& b) {
    if (kind == Kind::Overlap) {
        // Two triggers that meet each other are found once, from the older.
        if (b.trigger && a.meetsTriggers && b.id <= a.id) return false;
    } else if (b.id <= a.id || !a.passive() || !b.passive()) {
        return false;
    }
    return Sieve::passes(kind, a.sieve, b.sieve) && (a.mobile || b.mobile) && !(a.body && a.body == b.body);
}

bool Contacts::meetOnTheWay(const Probe& a, const Probe& b) {
    if (!overlap(a.swept, b.swept)) return false;
    if (overlap(a.volume, b.volume)) return true;
    if (a.travel == b.travel) return false;

    // Holds `b` where it ended and walks `a` back along their relative way. A way of 6 with a
    // stride of 1.5 makes 4 strides, of which the places 1.5, 3 and 4.5 back are tried; the fourth
    // is where they stood at the end of the step before. As neither travel exceeds 16, there are
    // at most about 320 strides.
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

Contacts::Measure Contacts::measure(const Shape& a, const Shape& b) {
    // Each shape is taken as a box of half size `size`, widened by `radius`. Adding the boxes
    // leaves the distance of one point to one box. Two capsules with a radius of 1, side by side
    // with their centres 3 apart, give 9 against 4, so they do not touch and the gap is 1.
    const float squared = distanceSquaredToBox(a.center - b.center, a.size + b.size);
    const float radii = a.radius + b.radius;
    return {squared <= radii * radii, std::sqrt(squared) - radii};
}

bool Contacts::heard(Kind kind, const Probe& a, const Probe& b) {
    return kind == Kind::Overlap ? a.wantsOverlapSteps || b.wantsOverlapSteps
                                 : a.wantsCollisionSteps || b.wantsCollisionSteps;
}

Touch Contacts::touchOf(Kind kind, const Probe& a, const Probe& b) {
    // Overlap listeners are handed only the other collider, so no velocity is worked out for them.
    const Vec3 velocity = kind == Kind::Overlap ? Vec3(0) : b.velocity - a.velocity;
    return {a.id, b.id, velocity, heard(kind, a, b)};
}

void Contacts::update(Kind kind, Pairs& pairs, bool gather, std::span<const Touch> pushing,
                      std::vector<Change>& changes) {
    const auto list = firsts(kind);
    if (gather) {
        // Has to come before forgetAll() and findPassing(), which overwrite what it reads. The old
        // pairs name places in the old lists; as touches carry ids, they can be compared with the
        // new ones although places have shifted.
        const auto before = touching(kind, firstsBefore(kind), targetsBefore, pairs);
        pairs.forgetAll(list.size(), targets.size());
        for (std::uint32_t i = 0; i < list.size(); ++i) gatherAsFirst(kind, pairs, i, changes);
        // Gathering reports every touching pair as begun, even one that touched before. compare()
        // works out the true changes instead.
        changes.clear();
        findPassing(kind, pairs, pushing);
        compare(before, touching(kind, list, targets, pairs), changes);
        return;
    }
    // Each of the three adds its changes in order.
    followNear(kind, pairs, changes);
    const auto followed = static_cast<std::ptrdiff_t>(changes.size());
    // Gathering comes after following, or a pair that begins in this step could be reported as
    // lasting in it too. Where both probes of a new pair are due, the first adds it and sets its
    // keeper bit, and the second then passes over it.
    for (std::uint32_t i = 0; i < list.size(); ++i) {
        if (isDue(list[i])) gatherAsFirst(kind, pairs, i, changes);
    }
    for (std::uint32_t j = 0; j < targets.size(); ++j) {
        if (isDue(targets[j])) gatherAsSecond(kind, pairs, j, changes);
    }
    // Those gathered by seconds come in the order of the seconds, so this part has to be sorted
    // before it can be merged.
    std::sort(changes.begin() + followed, changes.end());
    std::inplace_merge(changes.begin(), changes.begin() + followed, changes.end());
    const auto gathered = static_cast<std::ptrdiff_t>(changes.size());
    findPassing(kind, pairs, pushing);
    compare(pairs.passingBefore, pairs.passing, changes);
    std::inplace_merge(changes.begin(), changes.begin() + gathered, changes.end());
}

std::optional<Contacts::Pair> Contacts::pairOf(Kind kind, std::uint32_t first, std::uint32_t second,
                                               bool& touches) const {
    // Most are ruled out by where they are, before their probes are read.
    const bool slow = firstMotions(kind)[first].plain && targetMotions[second].plain;
    const Measure measured = measure(firstShapes(kind)[first], targetShapes[second]);
    if (slow && !measured.touches && measured.gap >= reach) return {};
    const Probe& a = firsts(kind)[first];
    const Probe& b = targets[second];
    if (!a.round || !b.round || !mayMeet(kind, a, b)) return {};
    // A fast probe may have touched on its way and already be out of reach, so a pair that touched
    // is kept whatever its gap.
    touches = slow ? measured.touches : meetOnTheWay(a, b);
    if (measured.gap >= reach && !touches) return {};
    const double way = a.odometer + b.odometer;
    // With odometers of 3 and 4 and a gap of 0.5, `until` is just below 7.499. A pair with a fast
    // probe gets no slack and is measured again in the next step.
    return Pair{second, touches, atMost(slow ? way + slackOf(measured.gap) : way)};
}

void Contacts::gatherAsFirst(Kind kind, Pairs& pairs, std::uint32_t first, std::vector<Change>& changes) const {
    const Probe& a = firsts(kind)[first];
    if (!a.round || (kind == Kind::Collision && !a.passive())) return;
    std::vector<Pair>& kept = pairs.near[first];
    std::vector<Pair> gathered;
    gathered.reserve(kept.size());
    auto known = kept.begin();
    // A kept pair whose second is no longer near is dropped. One that is near stays, even beyond the reach, until
    // it is followed up and measured.
    const auto dropUpTo = [&](std::uint32_t second) {
        // Both the kept pairs and the places visited rise, so one walk through `kept` is enough.
        // The keeper bit has to go with the pair, or the second could not gather it again.
        for (; known != kept.end() && known->second < second; ++known) pairs.setKept(first, known->second, false);
    };
    const Sieve sieve = firstSieves(kind)[first];
    const Bounds around{a.swept.center, a.swept.halfSize + Vec3(reach)};
    slices.forEachNear(around, [&](std::size_t index) {
        const auto second = static_cast<std::uint32_t>(index);
        dropUpTo(second);
        // Whether they may meet need not be asked again: had either changed in that,
        // keepsItsPairs() would have made all gather anew.
        if (known != kept.end() && known->second == second) {
            // Followed up to this step already.
            gathered.push_back(*known++);
            return;
        }
        bool touches = false;
        if (!Sieve::passes(kind, sieve, targetSieves[second])) return;
        const auto pair = pairOf(kind, first, second, touches);
        if (!pair) return;
        gathered.push_back(*pair);
        pairs.setKept(first, second, true);
        if (touches) changes.push_back({touchOf(kind, a, targets[second]), Moment::Begin});
    });
    // Drops the kept pairs behind the last place visited. A place has 31 bits, so it is always
    // below this limit.
    dropUpTo(std::numeric_limits<std::uint32_t>::max());
    kept = std::move(gathered);
}

void Contacts::gatherAsSecond(Kind kind, Pairs& pairs, std::uint32_t second, std::vector<Change>& changes) const {
    const Probe& b = targets[second];
    if (!b.round || (kind == Kind::Collision && !b.passive())) return;
    const Bounds around{b.swept.center, b.swept.halfSize + Vec3(reach)};
    // Has to be built from the same list as firsts(kind), as the index it yields is used as a
    // place there.
    const Slices& firstSlices = kind == Kind::Overlap ? seekerSlices : slices;
    const Sieve sieve = targetSieves[second];
    const auto visit = [&](std::size_t index) {
        const auto first = static_cast<std::uint32_t>(index);
        if (!Sieve::passes(kind, firstSieves(kind)[first], sieve)) return;
        bool touches = false;
        const auto pair = pairOf(kind, first, second, touches);
        if (!pair) return;
        std::vector<Pair>& kept = pairs.near[first];
        // Inserted in place, since gatherAsFirst() and the order of the changes rely on `near`
        // rising by second. A pointer to a bit-field member cannot be formed, hence the lambda.
        kept.insert(
            std::ranges::lower_bound(kept, second, {}, [](const Pair& pair) { return std::uint32_t{pair.second}; }),
            *pair);
        pairs.setKept(first, second, true);
        if (touches) changes.push_back({touchOf(kind, firsts(kind)[first], b), Moment::Begin});
    };
    // The keepers change during the visit, but only in bits already passed, and the vector does
    // not grow, so the span stays valid.
    firstSlices.forEachNear(around, visit, pairs.keepersOf(second));
}

void Contacts::followNear(Kind kind, Pairs& pairs, std::vector<Change>& changes) const {
    const auto list = firsts(kind);
    const auto shapes = firstShapes(kind);
    const auto motions = firstMotions(kind);
    for (std::uint32_t i = 0; i < list.size(); ++i) {
        const Motion first = motions[i];
        std::vector<Pair>& kept = pairs.near[i];
        bool farOff = false;
        for (Pair& pair : kept) {
            const Motion second = targetMotions[pair.second];
            const bool wasTouching = pair.touching;
            // In most steps this sum is all that a slow pair costs. With `until` at 7.499,
            // odometers of 3.2 and 4.2 leave it alone, and 3.3 and 4.2 have it measured.
            const double way = first.odometer + second.odometer;
            if (!first.plain || !second.plain) {
                // One of them came a long way, and is measured along it.
                pair.touching = meetOnTheWay(list[i], targets[pair.second]);
                // The sum never falls, so the pair is measured again in the next step, whatever
                // the two do then.
                pair.until = atMost(way);
            } else if (way >= pair.until) {
                const auto [touches, gap] = measure(shapes[i], targetShapes[pair.second]);
                pair.touching = touches;
                // One that has gone out of reach is dropped, and can be gathered again.
                pair.until = gap < reach ? atMost(way + slackOf(gap)) : dropped;
                farOff |= gap >= reach;
            }
            // Runs before the pair can be erased, so one that moved out of reach while touching
            // still reports its end.
            if (pair.touching != wasTouching) {
                const Moment moment = wasTouching ? Moment::End : Moment::Begin;
                changes.push_back({touchOf(kind, list[i], targets[pair.second]), moment});
            } else if ((first.wants(kind) || second.wants(kind)) && wasTouching) {  // Seldom wanted, often touching.
                changes.push_back({touchOf(kind, list[i], targets[pair.second]), Moment::Lasting});
            }
        }
        if (!farOff) continue;
        std::erase_if(kept, [&](const Pair& pair) {
            if (pair.until == dropped) pairs.setKept(i, pair.second, false);
            return pair.until == dropped;
        });
    }
}

void Contacts::findPassing(Kind kind, Pairs& pairs, std::span<const Touch> pushing) const {
    // Keeps the last step's touches for update() to compare with, and reuses the memory of the
    // older ones.
    pairs.passingBefore.swap(pairs.passing);
    pairs.passing.clear();
    for (const Probe& a : firsts(kind)) {
        if (kind == Kind::Collision && !a.passive()) continue;
        const auto visit = [&](std::size_t index) {
            const Probe& b = targets[index];
            // Two round probes are left to the kept pairs; found here as well, their contact would
            // be reported twice.
            if ((a.round && b.round) || !mayMeet(kind, a, b) || !meetOnTheWay(a, b)) return;
            pairs.passing.push_back(touchOf(kind, a, b));
        };
        if (a.round) {
            // These slices number the unround targets among themselves, so the index is turned
            // back into a place among all targets.
            unroundSlices.forEachNear(a.swept, [&](std::size_t index) { visit(unround[index]); });
        } else {
            slices.forEachNear(a.swept, visit);
        }
    }
    if (pushing.empty()) return;
    pairs.passing.insert(pairs.passing.end(), pushing.begin(), pushing.end());
    // The simulation's touches may come in any order and name a pair more than once. Equality
    // looks at the ids alone, and as the sort is stable, the first touch of a pair is the one that
    // stays.
    std::stable_sort(pairs.passing.begin(), pairs.passing.end());
    pairs.passing.erase(std::unique(pairs.passing.begin(), pairs.passing.end()), pairs.passing.end());
}

std::vector<Touch> Contacts::touching(Kind kind, std::span<const Probe> firstList, std::span<const Probe> secondList,
                                      const Pairs& pairs) {
    std::vector<Touch> all;
    for (std::size_t i = 0; i < pairs.near.size(); ++i) {
        for (const Pair& pair : pairs.near[i]) {
            if (pair.touching) all.push_back(touchOf(kind, firstList[i], secondList[pair.second]));
        }
    }
    const auto fromNear = static_cast<std::ptrdiff_t>(all.size());
    all.insert(all.end(), pairs.passing.begin(), pairs.passing.end());
    // Both parts are sorted already, the kept pairs by their places and `passing` by
    // findPassing(), so merging is enough.
    std::inplace_merge(all.begin(), all.begin() + fromNear, all.end());
    return all;
}

void Contacts::compare(const std::vector<Touch>& before, const std::vector<Touch>& now, std::vector<Change>& changes) {
    // Walks both sorted lists side by side. With 1-2 and 3-4 before, and 1-2 and 5-6 now, 1-2
    // lasts if a side wants to hear of it, 3-4 ends and 5-6 begins, so the changes come out sorted
    // too.
    auto old = before.begin();
    for (const Touch& touch : now) {
        for (; old != before.end() && *old < touch; ++old) changes.push_back({*old, Moment::End});
        if (old == before.end() || touch < *old) {
            changes.push_back({touch, Moment::Begin});
        } else {
            ++old;
            if (touch.heardInEachStep) changes.push_back({touch, Moment::Lasting});
        }
    }
    for (; old != before.end(); ++old) changes.push_back({*old, Moment::End});
}

void Contacts::tellBoth(Kind kind, Moment moment, const Touch& touch) {
    Collider* first = colliderWith(touch.first);
    Collider* second = colliderWith(touch.second);
    // A listener told earlier in this step may have switched one of them off, which takes it out
    // of the roster.
    if (!first || !second) return;
    tell(kind, moment, *first, {*second, touch.relativeVelocity});
    // Each side is given the other's velocity less its own, hence the turned sign.
    tell(kind, moment, *second, {*first, -touch.relativeVelocity});
}

void Contacts::tell(Kind kind, Moment moment, Collider& own, const Collision& contact) {
    bool& wantsSteps = kind == Kind::Overlap ? own.wantsOverlapSteps : own.wantsCollisionSteps;
    if (moment == Moment::Lasting && !wantsSteps) return;

    // Learned anew with each telling. After a Begin the flag is set again if a listener's own flag
    // still is; the first Lasting then reaches the default method, which clears the listener's
    // flag. If no listener is left that wants more, the next probe carries false, and lasting
    // contacts are recorded only for the other side's sake.
    wantsSteps = false;
    for (const auto& [component, listener] : hearersOf(own)) {
        // Stays true for a listener that is not running, so the collider goes on asking until that
        // one has been called.
        bool wanted = true;
        if (component->running()) component->guarded([&] { wanted = call(*listener, kind, moment, contact); });
        wantsSteps |= wanted;
    }
}

// Components are taken away only at the end of a frame, after every step.
const std::vector<std::pair<Component*, ContactListener*>>& Contacts::hearersOf(Collider& collider) {
    Collider::Hearers& hearers = collider.hearers;
    const Object& own = collider.object();
    const Object* carrier = collider.carrier ? &collider.carrier->object() : nullptr;
    // With the body on its own object, the listeners there would otherwise be listed, and told,
    // twice.
    if (carrier == &own) carrier = nullptr;
    const bool known = hearers.known && hearers.ownParts == own.partsVersion() && hearers.carrierObject == carrier &&
                       (!carrier || hearers.carrierParts == carrier->partsVersion());
    if (!known) {
        hearers.listeners.clear();
        const auto add = [&](const Object& object) {
            for (const auto& listener : object.getAll<ContactListener>()) {
                // Throws if a listener is not a component as well, which ContactListener demands
                // of whatever derives from it.
                hearers.listeners.emplace_back(&dynamic_cast<Component&>(*listener), listener.pointer());
            }
        };
        add(own);
        if (carrier) add(*carrier);
        // The two versions are stored with the list, so it is built again as soon as either
        // object's parts change.
        hearers = {std::move(hearers.listeners), carrier, own.partsVersion(), carrier ? carrier->partsVersion() : 0,
                   true};
    }
    return hearers.listeners;
}

bool Contacts::call(ContactListener& listener, Kind kind, Moment moment, const Collision& contact) {
    if (kind == Kind::Overlap) {
        if (moment == Moment::Begin) listener.onOverlapBegin(contact.other);
        if (moment == Moment::Lasting) listener.whileOverlapping(contact.other);
        if (moment == Moment::End) listener.onOverlapEnd(contact.other);
        // Read after the call, as the default whileOverlapping() clears it.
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
