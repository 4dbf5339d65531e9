/*
 * Works out, on each call to `course`, the knots of position and width along the line's points.
 * Between neighbouring points the path is cut into steps, which `jag` pushes aside and `ripples`
 * make thicker and thinner. Enabling and disabling a line enters it in the `Roster<Line>` and
 * takes it out.
 */
#include "engine/render/line.h"

#include "engine/scene/description.h"
#include "engine/scene/roster.h"

namespace korvane {
namespace {

constexpr double flickersPerSecond = 18;
constexpr float knotsPerRipple = 6;
constexpr float rippleDepth = 0.22F;
/// A bolt turns after about this many times its `jag`.
constexpr float strokeLength = 2.2F;
constexpr int mostSteps = 64;

}  // namespace

void Line::describe(Description<Line>& type) {
    type.field("points", &Line::points);
    type.field("local", &Line::local);
    type.field("width", &Line::width);
    type.field("color", &Line::color);
    type.field("core", &Line::core);
    type.field("jag", &Line::jag);
    type.field("ripples", &Line::ripples);
}

void Line::onEnable() {
    service<Roster<Line>>().join(*this);
}

void Line::onDisable() {
    service<Roster<Line>>().leave(*this);
}

std::vector<Line::Knot> Line::course() const {
    if (points.size() < 2) return {};
    const Mat4 pose = local ? object().drawnMatrix() : Mat4(1);
    const auto inWorld = [&](std::size_t point) { return Vec3(pose * Vec4(points[point], 1)); };
    // The seed changes 18 times a second and not with every call, so calls between two changes get
    // the same bolt.
    Random random(Random(id()).next() + static_cast<std::uint64_t>(clock().now() * flickersPerSecond));

    std::vector<Knot> knots;
    for (std::size_t point = 0; point + 1 < points.size(); ++point) {
        const Vec3 from = inWorld(point);
        const Vec3 to = inWorld(point + 1);
        // With a jag of 0.5, a stretch 5.5 long takes 5.5 / (0.5 * 2.2) = 5 steps; with neither
        // jag nor ripples, the clamp leaves one.
        const float wanted = jag > 0 ? glm::distance(from, to) / (jag * strokeLength) : ripples * knotsPerRipple;
        const float steps = std::ceil(std::clamp<float>(wanted, 1, mostSteps));
        for (float step = 0; step < steps; ++step) {
            const Vec3 aside{random.between(-jag, jag), random.between(-jag, jag), random.between(-jag, jag)};
            const float swell = ripples > 0 ? std::sin(glm::radians(360 * (ripples * step / steps + rippleOffset))) : 0;
            knots.push_back(
                {blend(from, to, step / steps) + (step > 0 ? aside : Vec3(0)), width * (1 + rippleDepth * swell)});
        }
    }
    // Each stretch leaves out its own end, where the next one starts, so the last point is still
    // to be added.
    knots.push_back({inWorld(points.size() - 1), width});
    return knots;
}

}  // namespace korvane
