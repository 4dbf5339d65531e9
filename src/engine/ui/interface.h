#pragma once

#include <memory>
#include <vector>

#include "engine/render/flat/painter.h"
#include "engine/scene/component.h"

namespace korvane {

class Canvas;
class Gesture;

/// Lays out and draws the canvases, and hands the pointer to their widgets before the frame's steps.
class Interface final : public Service {
public:
    explicit Interface(Application& app);
    ~Interface() override;

    /// `facing` is the camera's rotation.
    void paintWorld(Painter& painter, Quat facing);
    void paintScreen(Painter& painter);

    /// In screen points, unclipped.
    Area screenArea(const Object& object);
    /// The topmost object that stops the pointer there, if any.
    Ref<Object> objectAt(Vec2 point);
    /// Empty if a tap there would do nothing.
    Ref<Object> tapTargetAt(Vec2 point);
    /// A point where a tap goes to `object`, or to the button that it is part of.
    std::optional<Vec2> tapPoint(Object& object);
    /// In drawing order.
    std::vector<Ref<Object>> tappable();

    Ref<Object> selected() const { return selection; }
    /// Empty for none.
    void select(Ref<Object> object);

    /// Layout is brought up to date at the end of each frame, if anything changed. This does it at once.
    void layOut();
    void layoutChanged() { stale = true; }
    void add(Canvas& canvas);
    void remove(Canvas& canvas);

private:
    Order order() const override { return Order::Interface; }
    void beginFrame() override;
    void endFrame() override { layOut(); }

    Application& app;
    std::vector<Canvas*> screenCanvases;  ///< Lowest first.
    std::vector<Canvas*> worldCanvases;
    std::unique_ptr<Gesture> gesture;
    Ref<Object> selection;
    bool stale = true;
    Vec2 screenSize{0};
    std::uint64_t treeVersion = 0;
};

}  // namespace korvane
