#pragma once

#include "engine/scene/event.h"
#include "engine/ui/box.h"
#include "engine/ui/listeners.h"
#include "engine/ui/widget.h"

namespace korvane {

/// A window on a larger child, which is dragged in one direction, glides on, and springs back from its ends.
/// Code may move the content like any object.
class ScrollView final : public Widget, public DragListener {
public:
    static void describe(Description<ScrollView>& type);

    Ref<Box> content;
    bool horizontal = false;
    float glide = 0.135F;  ///< The share of its speed that is left after a second.
    Event onGrab;
    Event onLetGo;

    /// In layout units a second.
    Vec2 velocity() const { return horizontal ? Vec2(speed, 0) : Vec2(0, speed); }
    void stop();
    /// 0 at the bottom or left end of the content, 1 at the other.
    float position() const;
    void setPosition(float share);
    /// Glides just far enough to show all of something in the content.
    void bringIntoSight(Ref<Object> part);
    void turnWheel(float notches);

private:
    /// The least and the greatest that the content's local position may be.
    struct Travel {
        float low;
        float high;
    };

    void onLateFrame() override;
    void onDisable() override;
    void style(Brush& brush) override { brush.clipTo(brush.area); }
    bool admitsPointer(bool insideArea) const override { return insideArea; }
    bool takesDrag(const Drag& drag) const override;
    void onDragBegin(const Drag& drag) override;
    void onDrag(const Drag& drag) override;
    void onDragEnd(const Drag& drag) override;

    int direction() const { return horizontal ? 0 : 1; }
    Travel travel() const;
    float place() const { return content->object().localPosition()[direction()]; }
    void moveTo(float place);
    /// The nearest place of the content, in its direction, that leaves no gap at either end.
    float withinTravel(float place) const;
    float overshoot() const;

    float speed = 0;
    std::optional<float> goal;
    bool grabbed = false;
};

}  // namespace korvane
