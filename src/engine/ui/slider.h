#pragma once

#include "engine/scene/event.h"
#include "engine/ui/listeners.h"

namespace korvane {

class Picture;

/// A number within a range, shown as how much of a picture is filled.
class Slider final : public Component, public PressListener, public DragListener {
public:
    static void describe(Description<Slider>& type);

    bool wholeNumbers = false;
    bool interactable = false;  ///< Whether the pointer sets it.
    Event onChange;

    float value() const { return current; }
    /// Held within the range.
    void setValue(float value);
    float min() const { return lowest; }
    float max() const { return highest; }

private:
    void onCreate() override { setValue(current); }
    bool takesPresses() const override { return interactable; }
    bool takesDrag(const Drag&) const override { return interactable; }
    void onPointerDown(Vec2 point) override;
    void onDrag(const Drag& drag) override { onPointerDown(drag.point); }

    Ref<Picture> fill;
    float lowest = 0;
    float highest = 1;
    float current = 0;
};

}  // namespace korvane
