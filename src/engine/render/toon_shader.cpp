/*
 * Holds the shader that draws models in flat bands of light, and builds its variants by setting
 * switches ahead of one common source. The vertex stage poses each vertex by the three matrix rows
 * of its limb, pushes outline vertices outwards, and works out colour, sun, rim and fog amounts.
 * The fragment stage turns those amounts into bands with narrow `smoothstep` ranges. The depth
 * variant instead places the model as the sun sees it and writes its depth, in the packed form
 * that the shadowed variant reads from `sunDepths`.
 */
#include "engine/render/toon_shader.h"

#include <fmt/format.h>

#include "engine/render/model/model.h"

namespace korvane {
namespace {

// A software driver pays for every pixel, so all that can be is worked out here, at the corners.
constexpr std::string_view vertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 traits;
layout(location = 4) in vec2 lineAndTiles;

uniform vec4 limbRows[3 * MOST_LIMBS];
uniform mat4 worldToClip, worldToSun;
uniform vec4 eye;       // A point, or the way to it.
uniform vec4 fogPlane;
uniform vec4 tint;
uniform vec3 team, toSun, sun;
uniform vec2 outline;   // Its width, and the least that still shows.

out vec4 albedo;
out vec3 light;         // Facing the sun, on the rim, in the fog.
#if CHEQUERED || SHADOWED
out vec2 tile;
#endif
#if SHADOWED || DEPTH
out vec3 fromSun;
#endif

const int MATTE = 1, UNLIT = 2, GLOWING = 3;

void main() {
    int row = 3 * int(traits.x * 255. + .5);
    int finish = int(traits.z * 255. + .5);
    vec4 x = limbRows[row], y = limbRows[row + 1], z = limbRows[row + 2];
    vec3 world = vec4(position, 1.) * mat3x4(x, y, z);
    vec3 outward = normalize(normal * mat3(cross(y.xyz, z.xyz), cross(z.xyz, x.xyz), cross(x.xyz, y.xyz)));

    vec3 own = color.rgb + team * traits.y;
    // A wash of the tint keeps it readable on a colour that multiplying alone would only darken.
    own = mix(own * tint.rgb, tint.rgb, .5 * (1. - min(min(tint.r, tint.g), min(tint.b, 1.))));

    float facing = dot(outward, toSun);
    float rim = 1. - dot(outward, normalize(eye.xyz - world * eye.w)) - .4 * max(facing, 0.);
    float line = lineAndTiles.x;
    if (line > 0.) {
        world += outward * length(normal) * max(outline.x * line, outline.y * min(line, 1.));
        own = own * .16 + vec3(.06, .02, .09);
    }
    if (finish == MATTE) {
        facing = min(facing, .7);
        rim = 0.;
    }
    bool unlit = finish >= UNLIT || line > 0.;
    if (unlit) {
        own /= sun;
        facing = .5;
        rim = 0.;
    }

    float opacity = color.a * tint.a;
    albedo = vec4(own * opacity, finish == GLOWING ? 0. : opacity);
    light = vec3(facing, rim, dot(fogPlane, vec4(world, 1.)));
    gl_Position = worldToClip * vec4(world, 1.);
#if CHEQUERED || SHADOWED
    tile = world.xz * lineAndTiles.y * .5;
#endif
#if SHADOWED || DEPTH
    fromSun = (worldToSun * vec4(world, 1.)).xyz * .5 + .5;
#endif
#if SHADOWED
    // Lifted off its surface, a point cannot fall into that surface's own shadow.
    fromSun += normalize(mat3(worldToSun) * outward) * .003;
    fromSun.z -= unlit ? 2. : .002;
#elif DEPTH
    gl_Position = line > 0. ? vec4(2., 2., 2., 1.) : vec4(fromSun * 2. - 1., 1.);
#endif
}
)";

// Depth is split over two channels, the second holding the fraction of a 255th: 0.5 becomes 127 /
// 255 and 0.5, and the `dot` in `sunshine` joins them again. Such pairs must not be filtered,
// hence `texelFetch`. Twelve taps on a spiral soften the shadow's edge, so nine lit taps give
// 0.75. An unlit vertex arrives with a facing of 0.5, for which the band is fully lit and the last
// factor is exactly 1; having been divided by `sun` before, its colour comes out unchanged.
constexpr std::string_view fragmentSource = R"(
in vec4 albedo;
in vec3 light;
#if CHEQUERED || SHADOWED
in vec2 tile;
#endif
#if SHADOWED || DEPTH
in vec3 fromSun;
uniform sampler2D sunDepths;
#endif
uniform vec3 sun, shade, rim, fog;
out vec4 pixel;

#if SHADOWED
float sunshine() {
    float lit = 0.;
    for (int tap = 0; tap < 12; ++tap) {
        float angle = 2.4 * float(tap);
        vec2 offset = vec2(cos(angle), sin(angle)) * sqrt(float(tap) + .5) * .0009;
        ivec2 texel = ivec2((fromSun.xy + offset) * vec2(textureSize(sunDepths, 0)));
        lit += step(fromSun.z - 2. * length(offset), dot(texelFetch(sunDepths, texel, 0).rg, vec2(1., 1. / 255.)));
    }
    return lit / 12.;
}
#endif

void main() {
#if DEPTH
    pixel = vec4(floor(fromSun.z * 255.) / 255., fract(fromSun.z * 255.), 0., 1.);
#else
    float lit = smoothstep(.12, .26, light.x);
#if SHADOWED
    lit *= sunshine();
#endif
    vec3 color = albedo.rgb * mix(shade, sun, lit) * (.94 + .12 * light.x);
#if CHEQUERED || SHADOWED
    vec2 odd = step(.5, fract(tile));
    color *= 1. - abs(odd.x - odd.y) * vec3(.085, .06, .075);
#endif
#if !CHEQUERED
    color += albedo.a * (.085 * lit * smoothstep(.86, .92, light.x) + rim * smoothstep(.6, .9, light.y));
#endif
    pixel = vec4(mix(color, fog * albedo.a, clamp(light.z, 0., 1.)), albedo.a);
#endif
}
)";

}  // namespace

gl::Shader makeToonShader(Toon variant) {
    // `{:d}` prints a bool as 1 or 0, which `#if` can test. At most one switch is 1, and `Plain`
    // leaves all three at 0.
    const std::string settings =
        fmt::format("#define MOST_LIMBS {}\n#define CHEQUERED {:d}\n#define SHADOWED {:d}\n#define DEPTH {:d}\n",
                    Model::mostLimbs, variant == Toon::Chequered, variant == Toon::Shadowed, variant == Toon::Depth);
    // Both stages need the same settings, or the outputs of one would not match the inputs of the
    // other.
    return {settings + std::string(vertexSource), settings + std::string(fragmentSource)};
}

}  // namespace korvane
