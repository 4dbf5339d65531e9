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
    /// Into a target of its own.
    Bitmap takePicture();

private:
    Application& app;
    Renderer renderer;
    Painter painter;
};

}  // namespace korvane
