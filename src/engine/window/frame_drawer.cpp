#include "engine/window/frame_drawer.h"

#include <glm/gtc/matrix_transform.hpp>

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
    if (const auto view = renderer.draw(app, size)) {
        painter.beginPass(view->worldToClip);
        interface.paintWorld(painter, lookRotation(view->forward(), view->up()));
        painter.endPass();
    }
    painter.beginPass(glm::ortho(0.F, size.x, 0.F, size.y));
    interface.paintScreen(painter);
    painter.endPass();
}

Bitmap FrameDrawer::takePicture() {
    const gl::Target target(app.service<Screen>().size);
    target.bind();
    draw();
    return target.read();
}

}  // namespace korvane
