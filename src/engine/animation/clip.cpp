/*
 * Reads clips from data and samples them at a phase from 0 to 1. `Clip::read` builds a track of
 * three curves for each named limb, and each curve sorts out its keys and slopes once, in its
 * constructor. Sampling then only searches and interpolates. `Curve::at` relies on keys in rising
 * order with no two at the same time, which the constructor ensures or reports as an error.
 */
#include "engine/animation/clip.h"

#include <algorithm>

#include "base/text.h"
#include "engine/content/optional_keys.h"

namespace korvane {
namespace {

float readPhase(const std::string& text, const Data& place) {
    const auto phase = parseFloat(text);
    if (!phase || *phase < 0 || *phase > 1) place.fail("a time in a clip is a fraction from 0 to 1, not " + text);
    return *phase;
}

/// The harmonic mean where both slopes lead the same way, and level at a turning point.
Vec3 slopeBetween(Vec3 before, Vec3 after) {
    Vec3 slope{0};
    for (int axis = 0; axis < 3; ++axis) {
        const float product = before[axis] * after[axis];
        // Slopes of 1 and 3 give 1.5, closer to the gentler one. The test also keeps the divisor
        // from being 0.
        if (product > 0) slope[axis] = 2 * product / (before[axis] + after[axis]);
    }
    return slope;
}

Clip::Track readTrack(const Data::Entry& entry, std::span<const std::string> limbNames, bool loops) {
    const auto& [name, data] = entry;
    data.allowOnly({"move", "rot", "scale", "linear"});
    const auto limb = std::ranges::find(limbNames, name);
    if (limb == limbNames.end()) data.fail("there is no limb named " + name);

    const auto curve = [&](std::string_view key) {
        const Data* keys = entry.second.find(key);
        return keys ? Curve(*keys, loops, entry.second.truthOr("linear", false)) : Curve();
    };
    return {name, static_cast<int>(limb - limbNames.begin()), curve("move"), curve("rot"), curve("scale")};
}

Clip::Event readEvent(const Data& data) {
    data.allowOnly({"at", "call", "with"});
    return {readPhase(data["at"].text(), data), data["call"].text(), data.textOr("with", "")};
}

}  // namespace

LimbPose blend(const LimbPose& from, const LimbPose& to, float amount) {
    // Rotations are mixed axis by axis as plain numbers, so a blend does not look for the shorter
    // way round.
    return {glm::mix(from.move, to.move, amount), glm::mix(from.rot, to.rot, amount),
            glm::mix(from.scale, to.scale, amount)};
}

Curve::Curve(const Data& data, bool loops, bool linear) : linear(linear) {
    if (data.isMap()) {
        for (const auto& [phase, value] : data.entries()) keys.push_back({readPhase(phase, value), readVec3(value)});
        std::ranges::stable_sort(keys, {}, &Key::phase);
    } else {
        const auto values = data.items();
        // Values without times are spread evenly. Four of them fall on 0, 1/3, 2/3 and 1, but in a
        // loop on 0, 0.25, 0.5 and 0.75, which leaves the last gap for the way back to the first.
        // A single value still needs a divisor of 1.
        const float gaps = std::max(1.0F, static_cast<float>(values.size()) - (loops ? 0 : 1));
        for (const Data& value : values) keys.push_back({static_cast<float>(keys.size()) / gaps, readVec3(value)});
    }
    if (keys.empty()) return;
    // Equal times would make `findSlopes` divide by zero.
    if (std::ranges::adjacent_find(keys, {}, &Key::phase) != keys.end()) data.fail("two keys have the same time");

    const bool closes = loops && keys.back().phase < 1;
    // The first key is repeated one loop later, so a key at 0.1 returns at 1.1. A loop whose last
    // key is already at 1 needs no such copy.
    if (closes) keys.push_back({keys.front().phase + 1, keys.front().value});
    findSlopes(closes);
}

void Curve::findSlopes(bool loops) {
    const auto rise = [&](std::size_t from) {
        return (keys[from + 1].value - keys[from].value) / (keys[from + 1].phase - keys[from].phase);
    };
    for (std::size_t i = 1; i + 1 < keys.size(); ++i) keys[i].slope = slopeBetween(rise(i - 1), rise(i));
    // The first key and its copy are the same moment, so they share one slope, and the loop passes
    // its seam without a jolt.
    if (loops) keys.front().slope = keys.back().slope = slopeBetween(rise(keys.size() - 2), rise(0));
}

Vec3 Curve::at(float phase, Vec3 withoutKeys) const {
    if (keys.empty()) return withoutKeys;
    // With keys from 0.1 to 1.1, a phase of 0.05 lies in the gap across the seam and is looked up
    // as 1.05.
    if (phase < keys.front().phase && keys.back().phase > 1) phase += 1;

    const auto to = std::ranges::upper_bound(keys, phase, {}, &Key::phase);
    // Before the first key and after the last, the curve holds that key's value.
    if (to == keys.begin()) return to->value;
    const Key& from = to[-1];
    if (to == keys.end()) return from.value;

    const float span = to->phase - from.phase;
    const float t = (phase - from.phase) / span;
    if (linear) return glm::mix(from.value, to->value, t);
    // A cubic through both keys with their slopes. These are per unit of phase, hence the factor
    // `span`. Halfway, the value is the mean of the two keys plus `span` times the difference of
    // the slopes, divided by 8.
    return glm::mix(from.value, to->value, t * t * (3 - 2 * t)) +
           span * t * (1 - t) * (from.slope * (1 - t) - to->slope * t);
}

Clip Clip::read(const Data& data, std::span<const std::string> limbNames) {
    data.allowOnly({"like", "length", "loop", "keys", "events"});
    Clip clip{.length = data.numberOr("length", 1), .loops = data.truthOr("loop", false)};
    if (clip.length <= 0) data.fail("a clip's length must be above 0");
    for (const auto& track : valueAt(data, "keys").entries()) {
        clip.tracks.push_back(readTrack(track, limbNames, clip.loops));
    }
    for (const Data& event : valueAt(data, "events").items()) clip.events.push_back(readEvent(event));
    return clip;
}

void Clip::sample(float phase, Pose& pose) const {
    const LimbPose rest;
    for (const Track& track : tracks) {
        // Replaces the limb's whole pose: a curve without keys yields its rest value, not what was
        // there before. Limbs without a track are left alone.
        pose[track.limb] = {track.move.at(phase, rest.move), track.rot.at(phase, rest.rot),
                            track.scale.at(phase, rest.scale)};
    }
}

}  // namespace korvane
