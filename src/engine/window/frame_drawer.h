#pragma once

#include "engine/render/flat/painter.h"
#include "engine/render/renderer.h"

namespace korvane {

/// Draws all that one application shows: the world, the widgets in it, and the widgets on the screen.
/// Needs a current `GlContext` for as long as it lives.
class FrameDrawer {
public:
    explicit FrameDrawer(Application& app);

    /// Pays now for the stalls of first uses.
    void warmUp();
    /// Into the bound target, which is of the screen's size.
    void draw();
    /// For a window: spreads the making of portraits over several frames, and draws nothing, returning false, if the
    /// picture would be that of the last call.
    bool drawIfChanged();
    /// Makes the next `drawIfChanged` draw.
    void forgetPicture() { lastPicture.reset(); }
    /// Into a target of its own.
    Bitmap takePicture();

private:
    void paintScreen();

    Application& app;
    Renderer renderer;
    Painter painter;
    std::optional<std::size_t> lastPicture;  ///< Only one with no world in it can be told again.
};

}  // namespace korvane
