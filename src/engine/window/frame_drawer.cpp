/*
 * Draws a frame in two passes: the renderer does the world and hands back a view, through which
 * the interface's world widgets are painted, and `paintScreen` then lays the screen widgets on
 * top. Both passes share one painter, so each is ended before the next begins. `drawIfChanged`
 * puts a fingerprint test before `draw`, and `takePicture` points `draw` at a target of its own.
 */
#include "engine/window/frame_drawer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/screen.h"
#include "engine/ui/interface.h"

namespace korvane {

FrameDrawer::FrameDrawer(Application& app) : app(app), painter(app, renderer) {}

void FrameDrawer::warmUp() {
    renderer.warmUp(app);
}

void FrameDrawer::draw() {
    const Vec2 size = app.service<Screen>().size;
    auto& interface = app.service<Interface>();
    // No view means no world was drawn, so the widgets in it are skipped too.
    if (const auto view = renderer.draw(app, size)) {
        painter.beginPass(view->worldToClip);
        interface.paintWorld(painter, lookRotation(view->forward(), view->up()));
        painter.endPass();
    }
    paintScreen();
}

bool FrameDrawer::drawIfChanged() {
    painter.limitPortraits(std::chrono::milliseconds(12));
    std::optional<std::size_t> picture;
    // A main camera leaves `picture` empty, so such frames are drawn without comparing, and
    // `lastPicture` is cleared with them.
    if (!Camera::main(app)) picture = painter.fingerprint([this] { paintScreen(); });
    if (picture && picture == lastPicture) return false;
    lastPicture = picture;
    draw();
    return true;
}

void FrameDrawer::paintScreen() {
    const Vec2 size = app.service<Screen>().size;
    painter.beginPass(glm::ortho(0.F, size.x, 0.F, size.y));
    app.service<Interface>().paintScreen(painter);
    painter.endPass();
}

Bitmap FrameDrawer::takePicture() {
    const gl::Target target(app.service<Screen>().size);
    target.bind();
    draw();
    return target.read();
}

}  // namespace korvane
