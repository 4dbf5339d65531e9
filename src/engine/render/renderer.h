#pragma once

#include <optional>

#include "engine/render/portrait.h"
#include "engine/render/speck_painter.h"

namespace korvane {

class Application;

/// Draws the models, particles and lines of a scene. It only reads them, and can serve several applications in turn.
/// Needs a current `GlContext` for all its life.
class Renderer {
public:
    /// Draws once with every shader: a software driver compiles each at its first use, which would stall a battle.
    void warmUp(Application& app);

    /// Fills the bound target, of `size` pixels, through the main camera, and leaves the depth buffer for whatever is
    /// drawn into the world afterwards. Without a camera it only clears, and gives no view.
    std::optional<View> draw(Application& app, glm::ivec2 size);

    /// A still picture, of twice `size` each way; premultiplied, bottom row first. May be called in mid-frame, but
    /// changes the shader, geometry, texture and `gl::State` in use.
    gl::Texture drawPortrait(const Model& model, glm::ivec2 size, const PortraitOptions& options = {});

    /// Of the models in the last picture, outlines included.
    std::size_t triangleCount() const { return models.triangleCount(); }

private:
    void gatherFigures(Application& app, const View& view);
    void drawEffects(Application& app, const View& view);

    ModelPainter models;
    SpeckPainter specks;
    Backdrop sky{Backdrop::Kind::Gradient};
    PortraitStudio studio{models};
    std::vector<Figure> figures;
    std::vector<Pose> poses;
};

}  // namespace korvane
