/*
 * Sizes a screen canvas to the screen when it is created and again at each layout, and keeps every
 * canvas listed with the interface service from enable to disable.
 */
#include "engine/ui/canvas.h"

#include "engine/scene/description.h"
#include "engine/scene/screen.h"
#include "engine/ui/box.h"
#include "engine/ui/interface.h"

namespace korvane {

void Canvas::describe(Description<Canvas>& type) {
    type.field("order", &Canvas::order);
    type.field("inWorld", &Canvas::inWorld);
    type.field("facesCamera", &Canvas::facesCamera);
}

void Canvas::fitToScreen() {
    const Screen& screen = service<Screen>();
    const bool turned = screen.orientation() == ScreenOrientation::Landscape;
    const Vec2 room = glm::max(screen.size, 1.F) / (turned ? Vec2(portraitSize.y, portraitSize.x) : portraitSize);
    // The smaller ratio keeps both directions at or above the portrait size: a 540 by 1200 screen
    // gives 0.5 and 0.625, so the box becomes 1080 by 2400.
    const float scale = std::min(room.x, room.y);

    const Ref<Object> parent = object().parent();
    // Divides out the parent's scale to get this scale in the world.
    object().setLocalScale(Vec3(scale) / (parent ? parent->scale() : Vec3(1)));
    object().setRotation(glm::identity<Quat>());
    object().setPosition({screen.size / 2.F, 0});
    object().getOrAdd<Box>().resize(screen.size / scale);
}

void Canvas::onCreate() {
    if (!inWorld) fitToScreen();
}

void Canvas::onEnable() {
    service<Interface>().add(*this);
}

void Canvas::onDisable() {
    service<Interface>().remove(*this);
}

}  // namespace korvane
