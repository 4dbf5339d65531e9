/*
 * Draws a scene from its rosters in a fixed order: solid models, sky, ground shadows, translucent
 * models, then lines and particles. `gatherFigures` fills `figures` and `poses` and queues the
 * shadows, so it has to run before the painters. Portraits go through the same model painter as
 * the scene.
 */
#include "engine/render/renderer.h"

#include "engine/render/camera.h"
#include "engine/render/model_view.h"
#include "engine/render/particles.h"
#include "engine/scene/roster.h"

namespace korvane {
namespace {

constexpr Color shadowColor{0.08F, 0.05F, 0.22F, 0.32F};
constexpr Vec4 emptyScreen{0.05F, 0.09F, 0.2F, 1};

template <class T>
std::span<T* const> all(Application& app) {
    return app.service<Roster<T>>().members();
}

}  // namespace

void Renderer::warmUp(Application& app) {
    const auto sample = Asset<Model>::named(app.content(), "every-finish");
    const glm::ivec2 size{8};
    // A portrait casts shadows, which brings in the toon shaders for depth and for shadowed
    // models; the drawing below does not.
    drawPortrait(*sample, size);

    const gl::TargetGuard guard;
    const gl::Target target(size);
    const View view(Mat4(1), Mat4(1), size);
    const Figure solidAndGhost[] = {{.model = &*sample}, {.model = &*sample, .tint = Color().withOpacity(0.5F)}};
    target.bind();
    gl::clear(emptyScreen);
    sky.draw({}, {});
    specks.add({Speck::Form::Disc, Speck::Facing::Eye, {}, 0.5F}, view);
    specks.flush(view);
    models.begin(solidAndGhost, view, {});
    models.drawSolid();
    models.drawTranslucent();
    // Waits until the commands are carried out, so that their cost falls here.
    gl::finish();
}

std::optional<View> Renderer::draw(Application& app, glm::ivec2 size) {
    const Ref<Camera> camera = Camera::main(app);
    gl::clear(camera ? camera->skyBottom.vector() : emptyScreen);
    if (!camera) return std::nullopt;

    const View view = camera->view(size);
    gatherFigures(app, view);
    models.begin(figures, view, camera->light);
    models.drawSolid();
    // With two equal colours the clear has already painted the sky.
    if (camera->skyTop != camera->skyBottom) sky.draw(camera->skyBottom.vector(), camera->skyTop.vector());
    // Draws the ground shadows queued by `gatherFigures`, so that translucent models blend over
    // them.
    specks.flush(view);
    models.drawTranslucent();
    drawEffects(app, view);
    return view;
}

void Renderer::gatherFigures(Application& app, const View& view) {
    const auto views = all<ModelView>(app);
    figures.clear();
    // Figures point into `poses`, so it gets its full size before any address is taken; growing it
    // later could move the poses.
    poses.resize(views.size());
    for (const ModelView* shown : views) {
        if (!shown->model) continue;
        const Mat4 placement = shown->object().drawnMatrix();
        const Color tint = shown->tint.withOpacity(shown->tint.a * shown->opacity);
        // Indexed by figure and not by view, since views without a model are skipped.
        const Pose& pose = poses[figures.size()] = shown->pose();
        figures.push_back(
            {&*shown->model, leanedAway(placement, view, shown->lean), &pose, &shown->palette, shown->team, tint});
        // The disc lies at `ground` whatever the object's height, grows with its scale and fades
        // with its tint: a tint alpha of 0.5 turns 0.32 into 0.16.
        if (shown->shadow > 0) {
            specks.add({Speck::Form::Disc,
                        Speck::Facing::Up,
                        {placement[3].x, shown->ground, placement[3].z},
                        shown->shadow * glm::length(placement[0]),
                        shadowColor.withOpacity(shadowColor.a * tint.a)},
                       view);
        }
    }
}

void Renderer::drawEffects(Application& app, const View& view) {
    for (const Line* line : all<Line>(app)) specks.add(*line, view);
    std::vector<Speck> particles;
    for (const Particles* effect : all<Particles>(app)) effect->gather(particles);
    for (const Speck& particle : particles) specks.add(particle, view);
    specks.flush(view);
}

gl::Texture Renderer::drawPortrait(const Model& model, glm::ivec2 size, const PortraitOptions& options) {
    // Only the texture is kept; the rest of the target goes at the end of this statement.
    return studio.draw(model, size, options).takeTexture();
}

}  // namespace korvane
