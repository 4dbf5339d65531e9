#pragma once

#include "engine/audio/sound.h"
#include "engine/content/asset.h"
#include "engine/scene/event.h"
#include "engine/ui/listeners.h"
#include "engine/ui/widget.h"

namespace korvane {

/// Makes its object, with all below it, something to tap. While the component is switched off, taps go to the
/// nearest button above.
class Button final : public Widget, public PressListener {
public:
    static void describe(Description<Button>& type);

    Event onClick;
    bool interactable = true;
    bool greys = true;  ///< While it is not interactable.
    bool sinks = true;
    Asset<Sound> sound;  ///< The usual click if left out.

private:
    void style(Brush& brush) override;
    bool takesPresses() const override { return interactable; }
    void onPointerDown(Vec2) override { held = true; }
    void onPointerUp() override { held = false; }
    void onDisable() override { held = false; }
    void onTap() override;

    bool held = false;
};

/// Looks pressed.
void sink(Brush& brush);

}  // namespace korvane
