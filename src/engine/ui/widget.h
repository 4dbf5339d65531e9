#pragma once

#include <optional>

#include "engine/render/flat/painter.h"
#include "engine/scene/component.h"

namespace korvane {

/// How an interface object is drawn. Its children start from a copy.
struct Brush {
    Painter& painter;
    Mat4 pose{1};
    Area area;
    Color tint;
    bool grey = false;
    /// What can be seen of the screen here; none in the world.
    std::optional<Area> window;

    bool visible() const;
    /// Nothing outside `local` is drawn with this brush from now on.
    void clipTo(const Area& local);
    void scaleAboutCenter(float factor);
};

/// The screen points that `area` covers under `pose`.
Area boundsOf(const Mat4& pose, const Area& area);

/// A component that has a say in how its object looks or takes the pointer.
class Widget : public Component {
public:
    /// Changes the look of the object and its descendants, without moving any of them.
    virtual void style(Brush&) {}
    virtual void paint(const Brush&) {}
    /// Whether it hides what is behind it from the pointer.
    virtual bool stopsPointer() const { return false; }
    /// Whether the pointer can reach the object and its descendants at all.
    virtual bool admitsPointer(bool /*insideArea*/) const { return true; }
};

}  // namespace korvane
