/*
 * Checks what reaches the screen: that a camera maps points and rays consistently, that the
 * renderer puts known colours at known pixels, and that particles come and go on schedule. Each
 * test plays a small scene text on a Stage and then asks the camera, the drawn picture or the
 * gathered specks. The renderer test reads its pixels back from an offscreen target, so it needs a
 * GL context before anything else that draws.
 */
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/screen.h"
#include "engine/stage.h"

namespace korvane {
namespace {

TEST(Camera, RaysAndScreenPointsAgreeInEveryProjection) {
    const Vec3 point{7, 0, 12};
    const std::pair<std::string, float> cases[] = {{"", 1},
                                                   {"orthographic: true, orthographicSize: 52.2", 1},
                                                   {"orthographic: true, orthographicSize: -52.2", -1}};
    // The eye looks down at roughly the origin, so the point at x = 7, z = 12 lies right of and
    // above the middle. A negative orthographicSize flips both axes, hence the side of -1.
    for (const auto& [fields, side] : cases) {
        Stage stage;
        stage.play("eye: {at: [0, 60, -30], rot: [63.769, 0, 0], Camera: {" + fields + "}}");
        const Camera& camera = *Camera::main(stage.app);
        const Vec2 onScreen = camera.toScreen(point);
        const Vec2 middle = stage.app.service<Screen>().size / 2.0F;
        EXPECT_EQ(glm::sign(onScreen - middle), Vec2(side)) << fields;
        const Ray ray = camera.rayThrough(onScreen);
        // For a unit direction, the length of this cross product is the distance from the point to
        // the ray's line, so the point must lie on the ray through its own pixel.
        EXPECT_LT(glm::length(glm::cross(point - ray.origin, ray.direction)), 0.01F) << fields;
    }
}

TEST(Renderer, DrawsWhatTheRunningCameraSeesAndSkipsTheRest) {
    Stage stage;
    stage.play(R"(
eye: {at: [0, 0, -10], Camera: {orthographic: true, orthographicSize: 4, skyTop: 0000ff, skyBottom: 0000ff}}
solid: {at: [-2, 2, 0], scale: 2, ModelView: {model: cube, tint: ff0000}}
recoloured: {at: [2, 2, 0], scale: 2, ModelView: {model: cube, palette: {white: team}, team: 00ff00}}
ghost: {at: [-2, -2, 0], scale: 2, ModelView: {model: cube, tint: ff0000, opacity: .5}}
spark: {at: [2, -2, 0], Particles: {emitters: {form: disc, burst: 1, color: ffff00}}}
beam: {Line: {points: [[-4, 0, 0], [4, 0, 0]], width: 2}}
far-away: {at: [90, 0, 0], ModelView: {model: ogre}}
)");
    // Declared before the renderer, target and textures, so it is destroyed after them and their
    // GL objects are released while a context still exists.
    const GlContext context;
    Renderer renderer;
    renderer.warmUp(stage.app);
    const glm::ivec2 size{64};
    const gl::Target target(size);
    target.bind();
    const gl::Texture portrait = renderer.drawPortrait(*Model::load(stage.app.content(), "ogre"), {20, 30});
    EXPECT_EQ(portrait.size(), glm::ivec2(40, 60));
    ASSERT_TRUE(renderer.draw(stage.app, size));

    const Bitmap picture = target.read();
    // Size 4 makes the view span -4 to 4 over 64 pixels, 8 pixels a unit with y upwards: x = -2, y
    // = 2 lands on (16, 48). The ghost is half red over blue sky, so (128, 0, 128).
    const std::pair<glm::ivec2, Vec3> expected[] = {{{16, 48}, {255, 0, 0}},     {{48, 48}, {0, 255, 0}},
                                                    {{16, 16}, {128, 0, 128}},   {{48, 16}, {255, 255, 0}},
                                                    {{32, 32}, {255, 255, 255}}, {{32, 60}, {0, 0, 255}}};
    for (const auto& [pixel, color] : expected)
        EXPECT_LT(glm::distance(Vec3(picture.at(pixel)), color), 20) << pixel.x << ',' << pixel.y;
    EXPECT_LT(renderer.triangleCount(), 100U);

    stage.get<Camera>("eye").setEnabled(false);
    EXPECT_FALSE(renderer.draw(stage.app, size));
}

TEST(Particles, ATrailStaysBehindAndABurstRemovesItselfWithoutUsingTheGamesRandomNumbers) {
    Stage stage;
    stage.play("{comet: {Particles: {emitters: {rate: 10, life: 1, trails: true}}}, bang: {like: explosion}}");
    Random untouched = stage.app.rng();
    // The comet moves 1 unit a frame and leaves a speck every 5 frames. Ten live specks have nine
    // gaps, so first and last are 9 * 5 = 45 units apart, the oldest coming first.
    for (int frame = 0; frame < 100; ++frame) {
        stage.object("comet").setPosition({frame, 0, 0});
        stage.frames(1);
    }
    std::vector<Speck> specks;
    stage.get<Particles>("comet").gather(specks);
    ASSERT_EQ(specks.size(), 10U);
    EXPECT_NEAR(specks.back().position.x - specks.front().position.x, 45, 0.1F);
    EXPECT_FALSE(stage.scene().find("bang"));
    EXPECT_EQ(stage.app.rng().next(), untouched.next());
}

}  // namespace
}  // namespace korvane
