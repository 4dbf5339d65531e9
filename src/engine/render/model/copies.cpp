/*
 * Turns the placement keys of a model item into a list of matrices, one for each copy. Each helper
 * reads one key and gives a list of its own, and `placeCopies` multiplies that into the list so
 * far with `combine`. A later key therefore acts on whole arrangements made by the earlier ones.
 */
#include "engine/render/model/copies.h"

#include <algorithm>

#include "engine/content/optional_keys.h"
#include "engine/render/model/model.h"

namespace korvane {
namespace {

using Places = std::vector<Mat4>;

constexpr int triesPerCopy = 30;

// The inner matrix acts first. Sizes multiply, so 3 outer and 4 inner places give 12, and an empty
// list on either side leaves no copies.
Places combine(const Places& outer, const Places& inner) {
    Places places;
    for (const Mat4& first : outer) {
        for (const Mat4& second : inner) places.push_back(first * second);
    }
    return places;
}

/// Drawn axis by axis, so that every compiler draws in the same order.
Vec3 within(Vec3 reach, Random& random) {
    for (int axis = 0; axis < 3; ++axis) reach[axis] *= random.between(-1, 1);
    return reach;
}

Places scatter(const Data& data, Random& random) {
    data.allowOnly({"count", "area", "round", "spacing", "rot", "vary", "seed"});
    // This replaces the caller's generator too, so `seed` also changes what is drawn from it
    // afterwards.
    random = Random(random.next() + data.integerOr("seed", 0));
    const Vec3 area = vec3Or(data, "area", Vec3(0));
    const Vec3 turn = vec3Or(data, "rot", {0, 180, 0});
    const float spacing = data.numberOr("spacing", 0);
    const float vary = data.numberOr("vary", 0.2F);
    const int count = data["count"].integer();

    Places places;
    // Tries are limited because `spacing` may leave no room: a count of 10 gets 300 tries, and the
    // result may hold fewer than 10 places.
    for (int tries = count * triesPerCopy; tries > 0 && std::ssize(places) < count; --tries) {
        const Vec3 spot = within(Vec3(1), random);
        // The sign is 0 on an axis without reach, which takes that axis out of the test: an area
        // of {5, 0, 5} gives a full disc.
        if (data.truthOr("round", false) && glm::length(spot * glm::sign(area)) > 1) continue;
        const auto crowds = [&](const Mat4& other) { return glm::distance(Vec3(other[3]), spot * area) < spacing; };
        if (std::ranges::any_of(places, crowds)) continue;
        places.push_back(matrixOf({spot * area, within(turn, random), Vec3(1 + random.between(-vary, vary))}));
    }
    return places;
}

Places positions(const Data& at) {
    const bool several = at.isList() && !at.items().empty() && at.items().front().isList();
    Places places;
    for (const Data& point : several ? at.items() : std::span(&at, 1)) places.push_back(matrixOf({readVec3(point)}));
    return places;
}

Places repeat(const Data& data) {
    data.allowOnly({"count", "step", "turn"});
    const Vec3 step = vec3Or(data, "step", Vec3(0));
    const Vec3 turn = vec3Or(data, "turn", Vec3(0));
    Places places;
    // Copy 0 has no step or turn, so `count` includes the original.
    for (int copy = 0; copy < data["count"].integer(); ++copy) {
        places.push_back(matrixOf({step * static_cast<float>(copy), turn * static_cast<float>(copy)}));
    }
    return places;
}

Places mirror(const Data& axes) {
    Places places{Mat4(1)};
    for (const char axis : axes.text()) {
        if (axis < 'x' || axis > 'z') axes.fail("mirror names axes, such as x or xz");
        Mat4 flip(1);
        flip[axis - 'x'] *= -1;
        // Each axis doubles the list: x gives 2 places, and xz gives 4, one of them flipped on
        // both axes.
        places = combine({Mat4(1), flip}, places);
    }
    return places;
}

}  // namespace

std::vector<Mat4> placeCopies(const Data& item, Random& random) {
    Places places{matrixOf({.rot = vec3Or(item, "rot", Vec3(0)), .scale = vec3Or(item, "scale", Vec3(1))})};
    if (const Data* data = item.find("scatter")) places = combine(scatter(*data, random), places);
    if (const Data* at = item.find("at")) places = combine(positions(*at), places);
    if (const Data* repeats = item.find("repeat")) {
        for (const Data& data : repeats->oneOrMany()) places = combine(repeat(data), places);
    }
    if (const Data* axes = item.find("mirror")) places = combine(mirror(*axes), places);
    return places;
}

}  // namespace korvane
