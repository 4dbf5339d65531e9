#pragma once

#include "engine/scene/component.h"

namespace korvane {

/// The root of a tree of widgets, drawn parents first.
///
/// On the screen it is at least 1080 by 1920 layout units (turned, in landscape), and poses its object so that the
/// world positions of its widgets are screen points. In the world its object's `Box` and scale give its size, and it
/// takes no pointer.
class Canvas final : public Component {
public:
    static constexpr Vec2 portraitSize{1080, 1920};

    static void describe(Description<Canvas>& type);

    int order = 0;  ///< Higher is drawn over lower.
    bool inWorld = false;
    bool facesCamera = true;

    void fitToScreen();

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace korvane
