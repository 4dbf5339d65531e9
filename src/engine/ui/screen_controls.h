#pragma once

#include <string>

#include "engine/ui/listeners.h"
#include "engine/ui/widget.h"

namespace korvane {

/// Sets two axes of the `Controls` by how far the pointer is from its middle.
class ScreenStick final : public Component, public PressListener, public DragListener {
public:
    static void describe(Description<ScreenStick>& type);

private:
    void onPointerDown(Vec2 point) override;
    void onDrag(const Drag& drag) override { onPointerDown(drag.point); }
    void onPointerUp() override { tilt(Vec2(0)); }
    void onDisable() override { tilt(Vec2(0)); }
    void tilt(Vec2 amount);

    Ref<Object> knob;
    float reach = 100;  ///< The knob's way to full tilt, in layout units.
    std::string horizontal = "Horizontal";
    std::string vertical = "Vertical";
};

/// Holds a button of the `Controls` down while it is pressed.
class ScreenKey final : public Widget, public PressListener {
public:
    static void describe(Description<ScreenKey>& type);

private:
    void style(Brush& brush) override;
    void onPointerDown(Vec2) override;
    void onPointerUp() override;
    void onDisable() override { onPointerUp(); }

    std::string button;
};

}  // namespace korvane
