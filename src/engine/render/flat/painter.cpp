/*
 * Gathers flat drawing into as few draw calls as it can. Rectangles, sprites and text become
 * triangles in one list, already in clip space, so that things with different poses can share a
 * batch. A change of shader, texture or clipping first flushes the list, which keeps the painting
 * order. Between beginPass, which sets the projection, and endPass, which draws the rest, callers
 * paint from back to front. While a fingerprint is taken, the same calls hash their vertices and
 * state instead of drawing them.
 */
#include "engine/render/flat/painter.h"

#include <array>
#include <numbers>

#include "engine/render/flat/glyph_atlas.h"
#include "engine/render/flat/sprite_textures.h"
#include "engine/scene/application.h"
#include "engine/scene/screen.h"

namespace korvane {
namespace {

// The colour is multiplied by its alpha here, to suit the premultiplied blending in flush.
constexpr std::string_view vertexShader = R"(
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 uvAndStyle;
layout(location = 2) in vec4 color;
out vec2 uv;
flat out vec2 style;
flat out vec4 tint;
void main() {
    gl_Position = position;
    uv = uvAndStyle.xy;
    style = uvAndStyle.zw;
    tint = vec4(color.rgb * color.a, color.a);
})";

constexpr std::string_view fragmentInputs = R"(
uniform sampler2D sheet;
in vec2 uv;
flat in vec2 style;
flat in vec4 tint;
out vec4 pixel;
)";

constexpr std::string_view spriteShader = "void main() { pixel = texture(sheet, uv) * tint; }";

// The weights add up to 1, so white turns into exactly the pale tone of the second vector. A
// weighted sum works on premultiplied colours as they are, without dividing by alpha.
constexpr std::string_view greyShader = R"(
void main() {
    vec4 color = texture(sheet, uv) * tint;
    pixel = vec4(vec3(dot(color.rgb, vec3(0.3, 0.55, 0.15))) * vec3(0.86, 0.88, 0.94), color.a);
})";

// The style holds the distance at which the edge lies, and how fast it fades: over one pixel.
constexpr std::string_view glyphShader =
    "void main() { pixel = tint * clamp((texture(sheet, uv).r - style.x) * style.y + 0.5, 0.0, 1.0); }";

// The members must match the attributes of geometry below. As note hashes raw bytes, padding
// between them would bring stray values into the fingerprint.
struct Vertex {
    Vec4 position;
    Vec4 uvAndStyle;
    glm::u8vec4 color;
};

/// What all corners of one drawn thing share.
struct Brush {
    // Adding a half makes the conversion to bytes round instead of cut: 0.5 gives 127.5, then 128.
    Brush(const Mat4& toClip, Color tint, Vec2 style = {})
        : toClip(toClip), color(glm::clamp(tint.vector(), 0.F, 1.F) * 255.F + 0.5F), style(style) {}

    Vertex at(Vec2 point, Vec2 uv) const {
        // The product of the matrix and (x, y, 0, 1); the third column drops out because z is 0.
        return {toClip[0] * point.x + toClip[1] * point.y + toClip[3], Vec4(uv, style), color};
    }

    // Only a reference, so the matrix must outlive the brush.
    const Mat4& toClip;
    glm::u8vec4 color;
    Vec2 style;
};

/// Pixels to a layout unit, in steps so that resizing the window seldom changes it.
float densityOf(const Screen& screen) {
    constexpr Vec2 layoutSize{1080, 1920};
    constexpr float step = 1.F / 16;
    const auto [narrow, wide] = std::minmax(screen.size.x, screen.size.y);
    // The narrow side is held against 1080 and the wide one against 1920, whichever way the screen
    // is turned. For 1440 by 2560 the ratio 1.333 rounds up to 22 sixteenths, 1.375.
    return std::ceil(std::min(narrow / layoutSize.x, wide / layoutSize.y) / step) * step;
}

gl::Shader shaderFor(std::string_view fragment) {
    return {vertexShader, fmt::format("{}{}", fragmentInputs, fragment)};
}

}  // namespace

class Painter::Implementation {
public:
    Implementation(Application& app, Renderer& renderer)
        : screen(app.service<Screen>()), glyphs(app.service<Font>()), sprites(renderer) {
        // A software driver compiles a shader at its first use, which must not be in the middle of play.
        for (gl::Shader* each : {&plain, &grey, &lettering}) {
            // Each change of shader flushes the quad of the one before, and the flush after the
            // loop draws the last. The quads are transparent and leave no mark.
            use(*each, each == &lettering ? glyphs.texture() : white);
            addQuad(Brush(viewProjection, Color{0, 0, 0, 0}), {{0, 0}, {0.01F, 0.01F}}, {});
        }
        flush();
    }

    void use(gl::Shader& nextShader, const gl::Texture& nextTexture) {
        // What has been gathered belongs to the old shader and texture, so it must go out before
        // they are replaced.
        if (shader != &nextShader || texture != &nextTexture) flush();
        shader = &nextShader;
        texture = &nextTexture;
    }

    void flush() {
        // This also covers the first call of use, when there is no shader yet.
        if (vertices.empty()) return;
        if (fingerprint) {
            note(std::span(vertices));
            // Shader and texture count by their addresses, so fingerprints can be compared only
            // within one run of the program.
            note(std::span(&shader, 1));
            note(std::span(&texture, 1));
        } else {
            gl::apply({.blend = gl::State::Blend::Premultiplied});
            shader->use();
            texture->bind();
            geometry.setVertices(vertices);
            geometry.draw(0, vertices.size());
        }
        vertices.clear();
    }

    template <class T>
    void note(std::span<T> values) {
        constexpr std::size_t prime = 1099511628211;
        const std::string_view bytes(reinterpret_cast<const char*>(values.data()), values.size_bytes());
        // Multiplying before adding makes the order count: the same batches in another order give
        // another value.
        fingerprint = *fingerprint * prime + std::hash<std::string_view>{}(bytes);
    }

    /// `slant` leans the quad to the right by that much of its height.
    void addQuad(const Brush& brush, Area quad, Area uv, float slant = 0) {
        // Half of the lean moves the bottom to the left and half moves the top to the right, so
        // the middle stays in place.
        const float lean = slant * quad.size().y / 2;
        const Vertex lowLeft = brush.at({quad.min.x - lean, quad.min.y}, uv.min);
        const Vertex highRight = brush.at({quad.max.x + lean, quad.max.y}, uv.max);
        vertices.insert(vertices.end(),
                        {lowLeft, brush.at({quad.max.x - lean, quad.min.y}, {uv.max.x, uv.min.y}), highRight, lowLeft,
                         highRight, brush.at({quad.min.x + lean, quad.max.y}, {uv.min.x, uv.max.y})});
    }

    /// The nine slices of `sprite` over `area`, as far as they lie in `shown`.
    void addSlices(const Brush& brush, Area area, const Sprite& sprite, Area shown) {
        const Vec2 low(sprite.border.x, sprite.border.y);
        const Vec2 high(sprite.border.z, sprite.border.w);
        // The floor avoids a division by zero for a sprite without borders, whose squeeze then
        // stays 1.
        const Vec2 room = area.size() / glm::max(low + high, 1e-6F);
        // Borders that do not fit shrink by one common factor instead of crossing. Two of 20 in a
        // width of 30 give 0.75, so each becomes 15.
        const float squeeze = std::min({1.F, room.x, room.y});
        const std::array cuts{area.min, area.min + low * squeeze, area.max - high * squeeze, area.max};
        const std::array uvCuts{Vec2(0), low / sprite.size, 1.F - high / sprite.size, Vec2(1)};
        for (std::size_t row = 0; row < 3; ++row) {
            for (std::size_t column = 0; column < 3; ++column) {
                const Area slice{{cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y}};
                const Area part = slice.within(shown);
                // Skipping empty parts also keeps uvAt from dividing by a slice of no size.
                if (part.size().x <= 0 || part.size().y <= 0) continue;
                // Measured against the whole slice, so a part that is cut off shows a cut picture
                // and not a squeezed one.
                const auto uvAt = [&](Vec2 point) {
                    return glm::mix(Vec2(uvCuts[column].x, uvCuts[row].y),
                                    Vec2(uvCuts[column + 1].x, uvCuts[row + 1].y), (point - slice.min) / slice.size());
                };
                addQuad(brush, part, {uvAt(part.min), uvAt(part.max)});
            }
        }
    }

    /// Clockwise from twelve, in eighths, since within one the rim of the rectangle is straight.
    void addSector(const Brush& brush, Area area, float amount) {
        const auto corner = [&](Vec2 uv) { return brush.at(area.min + area.size() * uv, uv); };
        const auto rim = [&](float eighths) {
            const float angle = eighths * std::numbers::pi_v<float> / 4;
            const Vec2 direction(std::sin(angle), std::cos(angle));
            // Dividing by the larger part pushes the direction out to the rim: at 45 degrees,
            // (0.71, 0.71) becomes the corner (1, 1).
            return corner(0.5F + 0.5F * direction / std::max(std::abs(direction.x), std::abs(direction.y)));
        };
        for (int eighth = 0; static_cast<float>(eighth) < amount * 8; ++eighth) {
            const auto from = static_cast<float>(eighth);
            // The last triangle ends at the exact amount: 0.3 makes 2.4 eighths, hence two full
            // ones and one that stops at 2.4.
            vertices.insert(vertices.end(), {corner(Vec2(0.5F)), rim(from), rim(std::min(from + 1, amount * 8))});
        }
    }

    /// One layer of lettering, `grow` ems fatter than the letters, in `color` where mark-up gives none or does not
    /// count.
    void addGlyphs(const Mat4& toClip, Vec2 corner, const TextLayout& layout, Color color, float grow, bool ownColors) {
        constexpr float emsAcrossField = 2.F * Font::fieldSpread / Font::fieldEm;
        constexpr float boldGrowth = 0.018F;
        constexpr float italicSlant = 0.2F;
        // The pixels on screen that the field's range from 0 to 1 spans. At 40 pixels to an em it
        // is about 16.7, so the edge fades over 0.06 of the range.
        const float sharpness = emsAcrossField * layout.size * pixelsPerUnit(toClip).y;
        for (const auto& glyph : layout.glyphs) {
            if (glyph.letter <= ' ') continue;
            // A new letter is written to the sheet here, in time for the flush that draws it.
            const auto& [quad, uv] = glyphs[glyph.letter];
            // Fatter letters have their edge further out, at a lower value: 0.085 ems of growth
            // move it from 0.5 to about 0.3.
            const float edge = 0.5F - (grow + (glyph.bold ? boldGrowth : 0)) / emsAcrossField;
            // A letter with its own colour still fades with the alpha of the whole text.
            const Color tint = ownColors && glyph.hasColor ? glyph.color * Color{1, 1, 1, color.a} : color;
            const Vec2 pen = corner + glyph.pen;
            addQuad(Brush(toClip, tint, {edge, sharpness}),
                    {pen + quad.min * layout.size, pen + quad.max * layout.size}, uv, glyph.italic ? italicSlant : 0);
        }
    }

    Vec2 pixelsPerUnit(const Mat4& toClip) const {
        // Clip space is 2 wide, hence the half. Dividing by w allows for perspective at the origin
        // of the pose, and the floor avoids a division by zero.
        const Vec2 half = screen.size / (2 * std::max(std::abs(toClip[3].w), 1e-3F));
        return {glm::length(Vec2(toClip[0]) * half), glm::length(Vec2(toClip[1]) * half)};
    }

    const Screen& screen;
    GlyphAtlas glyphs;
    SpriteTextures sprites;
    gl::Shader plain = shaderFor(spriteShader);
    gl::Shader grey = shaderFor(greyShader);
    gl::Shader lettering = shaderFor(glyphShader);
    gl::Texture white{{1, 1}, gl::Texture::Format::Rgba, "\xff\xff\xff\xff"};
    Mat4 viewProjection{1};
    float density = 1;
    std::optional<Area> clip;
    std::optional<std::size_t> fingerprint;  ///< While set, nothing is drawn.

private:
    gl::Geometry geometry{sizeof(Vertex),
                          {{4, offsetof(Vertex, position)},
                           {4, offsetof(Vertex, uvAndStyle)},
                           {4, offsetof(Vertex, color), gl::Attribute::Type::UnitByte}}};
    std::vector<Vertex> vertices;
    gl::Shader* shader = nullptr;
    const gl::Texture* texture = nullptr;
};

Painter::Painter(Application& app, Renderer& renderer) : self(std::make_unique<Implementation>(app, renderer)) {}

Painter::~Painter() = default;

void Painter::beginPass(const Mat4& viewProjection) {
    const float density = densityOf(self->screen);
    // Textures are made to fit the screen, and a window that is dragged larger would pile them up.
    if (std::exchange(self->density, density) != density) self->sprites.forgetAll();
    self->sprites.forgetUnused();
    self->viewProjection = viewProjection;
}

void Painter::endPass() {
    // Needed even though clipTo flushes too, since that returns early when no clipping was set.
    self->flush();
    clipTo(std::nullopt);
}

void Painter::clipTo(std::optional<Area> area) {
    // Repeating the current area leaves the batch whole. Otherwise the flush must come before the
    // driver learns of the new area.
    if (std::exchange(self->clip, area) == area) return;
    self->flush();
    if (self->fingerprint) {
        if (area) self->note(std::span(&*area, 1));
    } else if (area) {
        // Rounding the corners and not the size lets areas that touch still touch in pixels.
        // OpenGL rejects a negative size, hence the floor.
        gl::clipTo(glm::round(area->min), glm::max(glm::round(area->max) - glm::round(area->min), 0.F));
    } else {
        gl::stopClipping();
    }
}

std::size_t Painter::fingerprint(const std::function<void()>& paint) {
    // The painting must end with endPass, because vertices enter the hash only at a flush. Any
    // left over would be drawn later.
    self->fingerprint = 0;
    paint();
    return *std::exchange(self->fingerprint, std::nullopt);
}

void Painter::limitPortraits(std::chrono::milliseconds time) {
    self->sprites.portraitTimeLeft = time;
}

void Painter::rectangle(const Mat4& pose, Area area, Color color) {
    if (color.a <= 0) return;
    self->use(self->plain, self->white);
    self->addQuad(Brush(self->viewProjection * pose, color), area, {});
}

void Painter::sprite(const Mat4& pose, Area area, const std::shared_ptr<const Sprite>& sprite, const SpriteLook& look) {
    if (look.tint.a <= 0 || look.amount <= 0) return;
    const Mat4 toClip = self->viewProjection * pose;
    // Along an axis with a border, the picture is only as fine as the border needs.
    const glm::bvec2 sliced(sprite->border.x + sprite->border.z > 0, sprite->border.y + sprite->border.w > 0);
    const Vec2 pixels = glm::mix(area.size(), sprite->size, sliced) * self->pixelsPerUnit(toClip);
    const gl::Texture* texture = self->sprites.textureOf(sprite, pixels, self->density);
    if (!texture) return;
    self->use(look.grey ? self->grey : self->plain, *texture);

    const Brush brush(toClip, look.tint);
    const float amount = std::min(look.amount, 1.F);
    if (look.fill == Fill::Clockwise) {
        self->addSector(brush, area, amount);
    } else {
        // A fill of 0.25 to the right misses 0.75 of the width and keeps the left quarter. Upright
        // fills lose their top instead.
        const Vec2 missing = look.fill == Fill::Right ? Vec2(1 - amount, 0) : Vec2(0, 1 - amount);
        self->addSlices(brush, area, *sprite, {area.min, area.max - area.size() * missing});
    }
}

void Painter::text(const Mat4& pose, Vec2 corner, const TextLayout& layout, const TextLook& look) {
    // In ems. The outline sits a little low, which makes it a shadow too.
    constexpr float outlineWidth = 0.085F;
    constexpr float outlineDrop = 0.035F;
    if (look.color.a <= 0) return;
    const Mat4 toClip = self->viewProjection * pose;
    self->use(self->lettering, self->glyphs.texture());
    if (look.outline.a > 0) {
        // The whole outline goes before the first letter; letter by letter, each outline would
        // cover part of its neighbour.
        self->addGlyphs(toClip, corner - Vec2(0, outlineDrop * layout.size), layout, look.outline, outlineWidth, false);
    }
    self->addGlyphs(toClip, corner, layout, look.color, 0, true);
}

}  // namespace korvane
