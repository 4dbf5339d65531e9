/*
 * Turns one Shape into triangles that stay within about `error` of the true form. `Tessellator`
 * builds each form in a cube from -1 to 1, mostly by listing rings from the bottom up and letting
 * `turn` join them around the y axis. `tessellate` then applies size, taper, bend and placement to
 * the points. Sizes matter before that as well, because the numbers of sides and bands depend on
 * them. Each triangle's `patch` tells lids from walls, or single faces once `faceted` has run.
 */
#include "engine/render/model/shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvane {
namespace {

using Form = Shape::Form;

constexpr float pi = std::numbers::pi_v<float>;
constexpr int mostSides = 48;
/// Below this roundness a solid reads as a box, and keeps its flat faces at any tessellation.
constexpr float boxyRoundness = 0.8F;
constexpr float coneTipRadius = 0.09F;

/// A circle of a turned form, in a cube from -1 to 1. Its `patch` belongs to the band below it.
struct Ring {
    float radius;
    float y;
    int patch = 0;
};
using Profile = std::vector<Ring>;

/// How a profile is turned about the y axis.
struct Lathe {
    int sides;
    float round = 1;
    float swell = 1;  ///< Makes up for what the chords cut away.
};

int sidesFor(float radius, float error, int fewest = 4) {
    // With n sides, a chord strays from the circle by about radius * pi² / (2 * n²), which is
    // solved here for n. A radius of 1 and an error of 0.02 give 15.7, so 16 sides. The error must
    // be above 0.
    const auto sides = static_cast<int>(std::lround(pi * std::sqrt(radius / (2 * error))));
    return std::clamp(sides, fewest, mostSides);
}

float swellFor(int sides) {
    // Puts the corners as far outside the circle as the middles of the chords lie inside it. With
    // four sides the factor is 1.17, so corners reach 1.17 and the middles 0.83.
    return 2 / (1 + std::cos(pi / static_cast<float>(sides)));
}

float fraction(int step, int steps) {
    return static_cast<float>(step) / static_cast<float>(steps);
}

/// A point of the superellipse that is a circle at `round` 1 and a square at 0.
Vec2 roundedSquare(float angle, float round) {
    const Vec2 circle{std::cos(angle), std::sin(angle)};
    // The power works on absolute values, since a negative base has no real result for most
    // exponents; the sign comes back afterwards. At 45 degrees, `round` 1 gives (0.71, 0.71), 0.35
    // gives (0.89, 0.89) and 0 gives (1, 1).
    return glm::sign(circle) * glm::pow(glm::abs(circle), Vec2(round));
}

void addQuad(Surface& surface, std::array<int, 4> corners, int patch) {
    const auto [a, b, c, d] = corners;
    // A ring of radius 0 has a single point, so one edge of the quad shrinks to nothing and its
    // triangle is left out.
    if (a != b) surface.triangles.push_back({{a, b, c}, patch});
    if (c != d) surface.triangles.push_back({{a, c, d}, patch});
}

/// Turns `profile`, which runs from the bottom up, and closes both ends with a lid of the given patch.
Surface turn(const Profile& profile, Lathe lathe, int lidPatch = 0) {
    Surface surface;
    std::vector<int> firstPoints;
    for (const Ring& ring : profile) {
        firstPoints.push_back(static_cast<int>(surface.points.size()));
        for (int side = 0; side < (ring.radius > 0 ? lathe.sides : 1); ++side) {
            // Half a step of offset puts the points of a four-sided ring at 45, 135, 225 and 315
            // degrees, where a `round` of 0 makes them the corners of a square.
            const float angle = pi * fraction(2 * side + 1, lathe.sides);
            const Vec2 out = roundedSquare(angle, lathe.round) * ring.radius * lathe.swell;
            surface.points.push_back({{out.y, ring.y, out.x}});
        }
    }
    const auto point = [&](std::size_t ring, int side) {
        return firstPoints[ring] + (profile[ring].radius > 0 ? side % lathe.sides : 0);
    };
    const std::size_t top = profile.size() - 1;
    for (int side = 0; side < lathe.sides; ++side) {
        for (std::size_t ring = 0; ring < top; ++ring) {
            addQuad(surface,
                    {point(ring, side), point(ring, side + 1), point(ring + 1, side + 1), point(ring + 1, side)},
                    profile[ring + 1].patch);
        }
        // The lids are fans around the first point of a ring, and these two sides would use that
        // point twice. Six sides thus give four triangles. The bottom fan runs the other way round
        // so that it faces down.
        if (side == 0 || side == lathe.sides - 1) continue;
        if (profile[0].radius > 0) surface.triangles.push_back({{0, side + 1, side}, lidPatch});
        if (profile[top].radius > 0) {
            surface.triangles.push_back({{point(top, 0), point(top, side), point(top, side + 1)}, lidPatch});
        }
    }
    return surface;
}

/// Gives every triangle a patch of its own.
Surface faceted(Surface surface) {
    for (int patch = 0; auto& triangle : surface.triangles) triangle.patch = patch++;
    return surface;
}

class Tessellator {
public:
    // `radius` must be declared before `sides`, which is computed from it. It allows for a
    // widening taper by its mean width: a taper of 2 counts as 1.5, one below 1 as 1. The shape is
    // held by reference and must outlive this object.
    Tessellator(const Shape& shape, float error)
        : shape(shape),
          error(error),
          radius(std::max(shape.size.x, shape.size.z) * std::max(1.0F, (1 + shape.taper) / 2)),
          sides(shape.style.sides > 0 ? shape.style.sides : sidesFor(radius, error)) {}

    Surface unitSurface() const {
        switch (shape.form) {
            case Form::Sphere:
            // The roundness decides, not the name: a box with `round` 1 becomes a sphere, and a
            // sphere with 0.35 a box.
            case Form::Box: return shape.round < boxyRoundness ? box() : sphere();
            case Form::Capsule: return capsule();
            case Form::Cylinder: return cylinder();
            case Form::Cone: return cone();
            case Form::Dome: return dome();
            case Form::Torus: return torus();
            case Form::Wedge: return wedge();
            case Form::Blob: return blob();
        }
        return {};
    }

private:
    // Where the sides are chosen by hand, the corners stay exactly at the given size.
    Lathe circle() const { return {sides, 1, shape.style.sides > 0 ? 1 : swellFor(sides)}; }

    /// From pole to pole.
    int bands() const {
        // A half circle needs half the sides of a full one, taken at the mean of radius and half
        // height.
        const int around = shape.style.sides > 0 ? sides : sidesFor((radius + shape.size.y) / 2, error);
        return std::max(2, (around + 1) / 2);
    }

    /// Along a straight side, which needs more than one only to bend.
    int lengths() const { return std::clamp(static_cast<int>(std::sqrt(glm::length(shape.bend) / error)), 1, 10); }

    /// The quarter circle from the equator to just short of the pole.
    Profile cap(int steps, float equator, float height) const {
        Profile profile;
        for (int step = 0; step < steps; ++step) {
            const float angle = pi / 2 * fraction(step, steps);
            profile.push_back({std::cos(angle), equator + height * std::sin(angle)});
        }
        // The pole is written out because the cosine would not come to exactly 0, and `turn` makes
        // a single point only for a radius that is not above 0.
        profile.push_back({0, equator + height});
        return profile;
    }

    Surface sphere() const {
        const int count = bands();
        Profile profile{{0, -1}};
        for (int band = 1; band < count; ++band) {
            const Vec2 point = roundedSquare(pi * (fraction(band, count) - 0.5F), shape.round);
            profile.push_back({point.x, point.y * swellFor(2 * count)});
        }
        profile.push_back({0, 1});
        return turn(profile, {sides, shape.round, circle().swell});
    }

    Surface box() const {
        const float cornerRadius = shape.round * std::max(radius, shape.size.y);
        // Sides are shared among four corners. A corner that gets fewer than two is too small to
        // show as round, and a plain cuboid stands in.
        const int perCorner = (sidesFor(cornerRadius * 1.5F, error) + 1) / 4;
        if (perCorner < 2) {
            // The cuboid is slightly smaller, to make up for corners that are not cut: a `round`
            // of 0.35 gives 0.94.
            const float shrink = 1 - shape.round / 6;
            Profile profile;
            for (int step = 0; step <= lengths(); ++step) {
                profile.push_back({shrink, shrink * (2 * fraction(step, lengths()) - 1)});
            }
            const Surface cube = turn(profile, {4, 0});
            return shape.round < boxyRoundness / 2 ? faceted(cube) : cube;
        }
        Profile profile;
        for (int ring = 0; ring < 2 * perCorner; ++ring) {
            // Odd steps keep the rings off the poles and the equator. Two per corner give four
            // rings, at -67.5, -22.5, 22.5 and 67.5 degrees, and the flat lids close the rest.
            const Vec2 point = roundedSquare(pi * (fraction(2 * ring + 1, 4 * perCorner) - 0.5F), shape.round);
            profile.push_back({point.x, point.y});
        }
        return turn(profile, {4 * perCorner, shape.round});
    }

    Surface capsule() const {
        // The height of a cap as a part of the half height, so that it stays round once scaled:
        // sizes of 0.2, 1, 0.2 give 0.2. The limit keeps a straight piece between the caps, whose
        // widest rings would otherwise coincide.
        const float height = std::min(0.99F, std::min(shape.size.x, shape.size.z) / shape.size.y);
        const Profile upper = cap(std::max(1, sides / 4), 1 - height, height);
        Profile profile;
        for (auto ring = upper.rbegin(); ring != upper.rend(); ++ring) profile.push_back({ring->radius, -ring->y});
        for (int step = 1; step < lengths(); ++step) {
            profile.push_back({1, (1 - height) * (2 * fraction(step, lengths()) - 1)});
        }
        profile.insert(profile.end(), upper.begin(), upper.end());
        return turn(profile, circle());
    }

    Surface cylinder() const {
        // Measured in the shape's own units, then divided by each size so that the edge stays
        // circular after scaling. A bevel no larger than twice the error is left out.
        const float bevel = shape.round * std::min(radius, shape.size.y);
        const bool bevelled = bevel > 2 * error;
        const Vec2 inset = bevelled ? bevel / Vec2(radius, shape.size.y) : Vec2(0);
        Profile profile;
        for (int step = 0; step <= lengths(); ++step) {
            profile.push_back({1, (1 - inset.y) * (2 * fraction(step, lengths()) - 1)});
        }
        if (!bevelled) return turn(profile, circle(), 1);

        const int steps = sidesFor(bevel, error) / 4;
        for (int step = 1; step <= steps; ++step) {
            const float angle = pi / 2 * fraction(step, steps);
            const Ring ring{1 - inset.x * (1 - std::cos(angle)), 1 - inset.y * (1 - std::sin(angle))};
            // Growing the profile at both ends keeps it in order from the bottom up, as `turn`
            // needs it.
            profile.insert(profile.begin(), {ring.radius, -ring.y});
            profile.push_back(ring);
        }
        return turn(profile, circle(), 1);
    }

    Surface cone() const {
        // A small tip, or one on a flat-shaded cone, ends in a single point. Otherwise the side
        // stops at a narrow ring just below the top, and a short cap closes it.
        const bool blunt = !shape.style.flat && coneTipRadius * radius > 2 * error;
        const float shoulder = blunt ? 1 - coneTipRadius * std::min(1.0F, radius / shape.size.y) : 1;
        Profile profile;
        for (int step = 0; step <= lengths(); ++step) {
            const float up = fraction(step, lengths());
            profile.push_back({glm::mix(1.0F, blunt ? coneTipRadius : 0, up), glm::mix(-1.0F, shoulder, up)});
        }
        if (blunt) profile.push_back({0, 1});
        return turn(profile, circle(), 1);
    }

    // The cap starts at -1 and is 2 high, so a dome fills the whole cube and `size.y` is half its
    // height.
    Surface dome() const { return turn(cap(std::max(2, bands() / 2), -1, 2), circle(), 1); }

    /// Lies flat. A partial one is centred on +z and ends in lids.
    Surface torus() const {
        const bool closed = shape.sweep >= 360;
        const int steps = std::max(2, static_cast<int>(static_cast<float>(std::max(sides, 6)) * shape.sweep / 360));
        Profile straight;
        // The tube is built upright first, with heights from -0.5 to 0.5 that become angles around
        // the ring below.
        for (int step = 0; step <= steps; ++step) straight.push_back({1, fraction(step, steps) - 0.5F});
        const int around = sidesFor(shape.size.y, error, 3);
        Surface tube = turn(straight, {around}, 1);

        const Vec2 thickness = shape.size.y / Vec2(shape.size.x, shape.size.z);
        for (auto& [position, along] : tube.points) {
            const float angle = glm::radians(shape.sweep) * position.y;
            // The tube's centre runs at 1 - thickness, so the sizes give the outer edge. With
            // sizes of 0.5, 0.1, 0.5 the thickness is 0.2, and the ring reaches from 0.6 to 1.
            const Vec2 out = (1.0F - thickness + thickness * position.z) * Vec2(std::sin(angle), std::cos(angle));
            position = {out.x, -position.x, out.y};
        }
        if (closed) {
            std::erase_if(tube.triangles, [](const auto& triangle) { return triangle.patch == 1; });
            // The last ring of points lies on the first. It is dropped, and corners that used it
            // wrap around: with 16 steps of 6 points, corner 97 becomes 1.
            tube.points.resize(tube.points.size() - around);
            for (auto& triangle : tube.triangles) {
                for (int& corner : triangle.corners) corner %= steps * around;
            }
        }
        return tube;
    }

    Surface wedge() const {
        Surface surface;
        for (const float x : {-1.0F, 1.0F}) {
            // Points 0 to 2 form the left end and 3 to 5 the right. `peak` is the z of the top
            // edge: 1 makes the +z side upright, and 0 makes a symmetrical roof.
            surface.points.insert(surface.points.end(), {{{x, -1, -1}}, {{x, -1, 1}}, {{x, 1, shape.peak}}});
        }
        surface.triangles = {{{0, 1, 2}}, {{3, 5, 4}}};
        for (int edge = 0; edge < 3; ++edge) addQuad(surface, {edge, edge + 3, (edge + 1) % 3 + 3, (edge + 1) % 3}, 0);
        return faceted(surface);
    }

    /// A disc that faces up. `along` is read from the height, which the size of a blob flattens.
    Surface blob() const {
        Surface surface = turn({{1, -1}, {1 - shape.round, 1}}, {std::max(sides, 8)}, 1);
        // Removes the lid underneath. Its fan starts at point 0, while the upper one starts at the
        // first point of the second ring.
        std::erase_if(surface.triangles,
                      [](const auto& triangle) { return triangle.patch == 1 && !triangle.corners[0]; });
        return surface;
    }

    const Shape& shape;
    float error;
    float radius;
    int sides;
};

}  // namespace

Surface tessellate(const Shape& shape, float error) {
    Surface surface = Tessellator(shape, error).unitSurface();
    for (auto& [position, along] : surface.points) {
        // Taken from the unit form, before `position` is overwritten. Swollen rings can pass the
        // cube, hence the clamp.
        along = std::clamp((position.y + 1) / 2, 0.0F, 1.0F);
        const float width = glm::mix(1.0F, shape.taper, along);
        // The bend is added after scaling, so it is in the units of the size. Halfway up, a bend
        // of 0.4 moves a point by 0.1, and at the top by the full 0.4.
        const Vec3 lean = Vec3(shape.bend.x, 0, shape.bend.y) * along * along;
        position = shape.placement * Vec4(position * shape.size * Vec3(width, 1, width) + lean, 1);
    }
    // An odd number of mirrorings turns the triangles inside out, so two corners are swapped to
    // make them face outwards again.
    if (glm::determinant(shape.placement) < 0) {
        for (auto& triangle : surface.triangles) std::swap(triangle.corners[1], triangle.corners[2]);
    }
    return shape.style.flat ? faceted(std::move(surface)) : surface;
}

}  // namespace korvane
