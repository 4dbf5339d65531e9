/*
 * Paints a two-colour background over the whole picture with one large triangle. The constructor
 * settles which of two fragment shaders runs, and each draw then sets the colours and the aspect
 * before it issues three vertices.
 */
#include "engine/render/backdrop.h"

#include <array>

namespace korvane {
namespace {

// With z equal to w, the triangle lies at the far end of the depth range, behind what has been
// drawn.
constexpr std::string_view vertexSource = R"(
layout(location = 0) in vec2 corner;
out vec2 point;
void main() {
    point = corner;
    gl_Position = vec4(corner, 1., 1.);
}
)";

constexpr std::string_view gradientSource = R"(
in vec2 point;
uniform vec3 from, to;
out vec4 pixel;
void main() { pixel = vec4(mix(from, to, point.y * .5 + .5), 1.); }
)";

constexpr std::string_view sunburstSource = R"(
in vec2 point;
uniform vec3 from, to;
uniform float aspect;
out vec4 pixel;
void main() {
    vec2 away = (point - vec2(0., .2)) * vec2(sqrt(aspect), 1. / sqrt(aspect));
    float outward = smoothstep(.15, 1.25, length(away));
    float ray = smoothstep(-.04, .04, sin(14. * atan(away.y, away.x)));
    pixel = vec4(mix(from, to, outward) * (1. + .09 * (ray - .5) * (1.2 - outward)), 1.);
}
)";

}  // namespace

Backdrop::Backdrop(Kind kind) : shader(vertexSource, kind == Kind::Gradient ? gradientSource : sunburstSource) {
    // The corners at 3 put the long side through (1, 1), so the triangle covers the square from -1
    // to 1.
    cover.setVertices(std::array<Vec2, 3>{{{-1, -1}, {3, -1}, {-1, 3}}});
}

void Backdrop::draw(Vec3 from, Vec3 to, float aspect) {
    gl::apply({.depth = gl::State::Depth::Test});
    shader.use();
    shader.set("from", from);
    shader.set("to", to);
    shader.set("aspect", aspect);
    cover.draw(0, 3);
}

}  // namespace korvane
