#pragma once

#include "engine/render/backdrop.h"
#include "engine/render/model_painter.h"

namespace korvane {

struct PortraitOptions {
    bool sunburst = true;  ///< Otherwise the background is transparent.
    Color team = blueTeam;
    Palette palette;
    std::optional<Face> face;  ///< In place of the model's own.
};

/// Makes still pictures of models: card faces, chests, arenas.
class PortraitStudio {
public:
    explicit PortraitStudio(ModelPainter& painter) : painter(painter) {}

    /// Twice `size` each way, so that it is smooth when shown at `size`; premultiplied, bottom row first.
    /// Leaves the bound target as it is.
    gl::Target draw(const Model& model, glm::ivec2 size, const PortraitOptions& options = {});

private:
    ModelPainter& painter;
    Backdrop sunburst{Backdrop::Kind::Sunburst};
};

}  // namespace korvane
