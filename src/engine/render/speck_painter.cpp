/*
 * Turns specks and lines into coloured, textured triangles in world space and draws them all from
 * one vertex list. Construction paints the speck shapes side by side into one strip texture, so a
 * single binding serves them all. Each `add` lays out quads for the view it is given and appends
 * them in order; `flush` uploads the list, draws it and empties it. Texels and vertex colours are
 * both premultiplied by opacity, which lets glowing and covering pieces share one blend state.
 */
#include "engine/render/speck_painter.h"

#include <algorithm>

namespace korvane {
namespace {

using Form = Speck::Form;

constexpr int cellSide = 128;
constexpr int formCount = enumNames(Form()).size();
/// Keeps level specks clear of the ground and of what is painted on it.
constexpr float groundClearance = 0.3F;
constexpr float motionStretch = 3;
/// The three strokes of a line, as parts of its width.
constexpr float haloWidth = 1.7F;
constexpr float bodyWidth = 0.7F;
constexpr float coreWidth = 0.28F;
constexpr float haloGlow = 0.35F;

constexpr std::string_view vertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texel;
layout(location = 2) in vec4 color;
uniform mat4 worldToClip;
out vec2 place;
flat out vec4 tint;
void main() {
    place = texel;
    tint = color;
    gl_Position = worldToClip * vec4(position, 1.);
}
)";

constexpr std::string_view fragmentSource = R"(
in vec2 place;
flat in vec4 tint;
uniform sampler2D forms;
out vec4 pixel;
void main() { pixel = texture(forms, place) * tint; }
)";

/// 1 where `distance` is negative, with an edge a few texels wide.
float inside(float distance, float softness = 0.03F) {
    // The edge straddles zero: the result is 0.5 at a distance of 0 and 1 from -0.03 inwards. A
    // cell spans 2 units over 128 texels, so this band of 0.06 is nearly 4 texels wide.
    return 1 - glm::smoothstep(-softness, softness, distance);
}

/// The brightness and the opacity of `form` at a point between -1 and 1.
Vec2 paint(Form form, Vec2 point) {
    const float out = glm::length(point);
    const Vec2 folded = glm::abs(point);
    switch (form) {
        case Form::Glow: return {1, glm::smoothstep(0.0F, 1.0F, 1 - out / 0.97F)};
        case Form::Puff: {
            const auto cloud = [](Vec2 at) {
                return std::min({glm::distance(at, {-0.3F, -0.12F}) - 0.62F, glm::distance(at, {0.36F, -0.18F}) - 0.56F,
                                 glm::distance(at, {0.06F, 0.3F}) - 0.62F});
            };
            // Brightness comes from the same cloud shifted by (-0.14, 0.24): it is 1 under the
            // shifted copy and 0.8 elsewhere, which leaves a shaded side.
            return {0.8F + 0.2F * inside(cloud(point + Vec2(0.14F, -0.24F))), inside(cloud(point))};
        }
        case Form::Spark: return {1, inside(folded.y + std::pow(folded.x, 1.3F) - 0.9F, 0.08F)};
        case Form::Ring:
            return {1,
                    inside(out - 0.95F, 0.015F) * (0.35F * std::pow(out, 4.0F) + 0.72F * inside(0.85F - out, 0.015F))};
        case Form::Chunk: {
            const float edge =
                std::max({folded.x * 1.1F + 0.2F * point.y, folded.y * 1.2F, 0.75F * (folded.x + folded.y)}) - 0.9F;
            const float facet = point.y > 0.4F * folded.x - 0.1F ? 1 : point.x < 0 ? 0.8F : 0.62F;
            return {glm::mix(0.28F, facet, inside(edge + 0.16F)), inside(edge)};
        }
        // The exponent below 1 draws the sides inwards: the points reach 0.92 along the axes, but
        // the outline crosses the diagonal at about (0.29, 0.29).
        case Form::Star: return {1, inside(std::pow(folded.x, 0.6F) + std::pow(folded.y, 0.6F) - 0.95F)};
        case Form::Plus: {
            // Arms reach 0.9 and are 0.38 wide to each side: (0.7, 0.2) gives -0.18 and is inside,
            // (0.7, 0.7) gives 0.32 and is outside.
            const float edge = std::max(std::max(folded.x, folded.y) - 0.9F, std::min(folded.x, folded.y) - 0.38F);
            return {glm::mix(0.5F, 1.0F, inside(edge + 0.14F)), inside(edge)};
        }
        case Form::Disc: return {1, inside(out - 0.8F, 0.17F)};
    }
    return {};
}

gl::Texture paintForms() {
    std::vector<glm::u8vec4> texels;
    for (int y = 0; y < cellSide; ++y) {
        for (int x = 0; x < cellSide * formCount; ++x) {
            const Vec2 point = (Vec2(x % cellSide, y) + 0.5F) * (2.0F / cellSide) - 1.0F;
            // The cell number is the form's value, as in `texelOf`: column 300 is column 44 of
            // form 2.
            const Vec2 value = glm::min(paint(static_cast<Form>(x / cellSide), point), 1.0F);
            texels.emplace_back(Vec4(Vec3(value.x), 1) * value.y * 255.0F);
        }
    }
    return gl::Texture({cellSide * formCount, cellSide}, gl::Texture::Format::Rgba, texels.data());
}

Vec2 texelOf(Form form, Vec2 point) {
    // Stops half a texel short of the cell's border, at 0.5 / 128 for -1, so that linear filtering
    // at a quad's edge does not mix in the neighbouring form.
    const Vec2 inCell = point * (0.5F - 0.5F / cellSide) + 0.5F;
    return {(static_cast<float>(form) + inCell.x) / formCount, inCell.y};
}

glm::u8vec4 premultiplied(Color color, float glow) {
    // Glow lowers only the alpha, which decides how much of the background is covered. At 0 the
    // colour covers like paint, at 1 it is purely added as light. Colours above 1 are cut off to
    // fit a byte.
    return glm::clamp(Vec4(color.r, color.g, color.b, 1 - glow) * color.a, 0.0F, 1.0F) * 255.0F;
}

/// The two half-axes of a speck's square.
std::pair<Vec3, Vec3> axesOf(const Speck& speck, const View& view) {
    if (speck.facing == Speck::Facing::Motion) {
        // A speck that stands still or moves straight along the view has no such direction; the
        // zero test is there to send it on to the plain square below. Otherwise the second axis is
        // the motion without its part in depth, and `angle` is not used.
        const Vec3 across = normalized(glm::cross(speck.velocity, view.forward()));
        if (across != Vec3(0))
            return {across * speck.radius, glm::cross(view.forward(), across) * speck.radius * motionStretch};
    }
    const bool level = speck.facing == Speck::Facing::Up;
    const Vec3 right = (level ? axis::right : view.right()) * speck.radius;
    const Vec3 up = (level ? axis::forward : view.up()) * speck.radius;
    const float cosine = std::cos(glm::radians(speck.angle));
    const float sine = std::sin(glm::radians(speck.angle));
    return {right * cosine + up * sine, up * cosine - right * sine};
}

}  // namespace

SpeckPainter::SpeckPainter()
    : shader(vertexSource, fragmentSource),
      forms(paintForms()),
      geometry(sizeof(Vertex), {{3, offsetof(Vertex, position)},
                                {2, offsetof(Vertex, texel)},
                                {4, offsetof(Vertex, color), gl::Attribute::Type::UnitByte}}) {}

void SpeckPainter::add(const Speck& speck, const View& view) {
    // An upright speck comes forward by its radius, or the ground would cut off its lower half.
    const Vec3 toEye = view.isOrthographic() ? -view.forward() : normalized(view.position() - speck.position);
    const Vec3 middle =
        speck.position + (speck.facing == Speck::Facing::Up ? axis::up * groundClearance : toEye * speck.radius);
    const auto axes = axesOf(speck, view);
    const glm::u8vec4 color = premultiplied(speck.color, speck.glow);
    const auto corner = [&](float x, float y) {
        return Vertex{middle + axes.first * x + axes.second * y, texelOf(speck.form, {x, y}), color};
    };
    addQuad({corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)});
}

void SpeckPainter::add(const Line& line, const View& view) {
    const auto course = line.course();
    // The pieces blend in the order they are added, so the widest must come first and the core
    // last. A knot of width 1 gives strokes 1.7, 0.7 and 0.28 wide.
    addRibbon(course, haloWidth, premultiplied(line.color, haloGlow), Form::Glow, view);
    addRibbon(course, bodyWidth, premultiplied(line.color, 0), Form::Disc, view);
    addRibbon(course, coreWidth, premultiplied(line.core, 0), Form::Disc, view);
}

void SpeckPainter::addRibbon(std::span<const Line::Knot> course, float scale, glm::u8vec4 color, Form form,
                             const View& view) {
    // The direction at a knot runs from the knot before it to the one after, or along the single
    // segment at either end. Both quads that meet at a knot thus get the same two corners, and a
    // bend shows no gap.
    const auto edge = [&](std::size_t knot, float side) {
        const Vec3 way =
            course[std::min(knot + 1, course.size() - 1)].position - course[knot > 0 ? knot - 1 : 0].position;
        const Vec3 across = normalized(glm::cross(way, view.forward())) * course[knot].width * scale / 2.0F;
        return Vertex{course[knot].position + across * side, texelOf(form, {0, side}), color};
    };
    // Written as `knot + 1` because `size() - 1` would wrap around for an empty course. Fewer than
    // two knots draw nothing.
    for (std::size_t knot = 0; knot + 1 < course.size(); ++knot) {
        addQuad({edge(knot, -1), edge(knot + 1, -1), edge(knot + 1, 1), edge(knot, 1)});
    }
}

void SpeckPainter::addQuad(const std::array<Vertex, 4>& corners) {
    for (const int corner : {0, 1, 2, 0, 2, 3}) vertices.push_back(corners[corner]);
}

void SpeckPainter::flush(const View& view) {
    if (vertices.empty()) return;
    gl::apply({gl::State::Blend::Premultiplied, gl::State::Depth::Test});
    shader.use();
    shader.set("worldToClip", view.worldToClip);
    forms.bind();
    geometry.setVertices(vertices);
    geometry.draw(0, vertices.size());
    vertices.clear();
}

}  // namespace korvane
