/*
 * Works out where a brush's area lands on the screen, for skipping what is out of sight and for
 * clipping.
 */
#include "engine/ui/widget.h"

#include <glm/gtc/matrix_transform.hpp>

namespace korvane {

bool Brush::visible() const {
    // Outlines and long words reach a little beyond their box.
    constexpr float overhang = 16;
    // Without a window, as in the world, everything counts as visible.
    return !window || boundsOf(pose, {area.min - overhang, area.max + overhang}).overlaps(*window);
}

void Brush::clipTo(const Area& local) {
    // Intersects with the window so far, so nested clips can only narrow it.
    if (window) window = window->within(boundsOf(pose, local));
}

void Brush::scaleAboutCenter(float factor) {
    // The shift keeps the center in place: at 10 with a factor of 0.9, it is 1 + 9.
    pose = glm::scale(glm::translate(pose, Vec3(area.center() * (1 - factor), 0)), Vec3(factor));
}

Area boundsOf(const Mat4& pose, const Area& area) {
    const Vec2 center = pose * Vec4(area.center(), 0, 1);
    // Adding the absolute axes gives an upright rectangle around a turned one: 100 by 40 turned by
    // 90 degrees reaches 20 and 50 from its center.
    const Vec2 reach = (glm::abs(Vec2(pose[0])) * area.size().x + glm::abs(Vec2(pose[1])) * area.size().y) / 2.F;
    return {center - reach, center + reach};
}

}  // namespace korvane
