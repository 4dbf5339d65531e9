#pragma once

#include "engine/content/asset.h"
#include "engine/scene/component.h"

namespace korvane {

class Label;
class Sound;

/// The battle clock. Each client runs its own, from the scene's first frame.
class timer final : public Component {
public:
    static void describe(Description<timer>& type);

    float time = 200;           ///< Seconds left.
    bool called = false;        ///< Stopped.
    Ref<Label> timeLeftText;    ///< The large countdown of the last seconds.
    Ref<Object> screenBlocker;  ///< Shown in overtime.

private:
    void onStart() override { every("battleTimer", 1, 1); }
    void battleTimer();

    Ref<Label> timerLabel;
    Ref<Object> dbeMessage;  ///< Tells of double mana.
    Asset<Sound> thirtySecs;
    Asset<Sound> fiveSecs;
};

/// The overtime notice, which its animation hides again.
class otDialogue final : public Component {
public:
    static void describe(Description<otDialogue>& type);

private:
    void DisableMe() { object().hide(); }
};

}  // namespace korvane
