#pragma once

#include "engine/scene/component.h"

// Components that prepare one thing as an arena starts.
namespace korvane {

/// Puts the first arena's towers on their layers once more.
class sideSetter final : public Component {
    void onSceneLoaded(int buildIndex) override;
};

/// Fits the main camera to the screen: a narrower one than the arena was laid out for still shows its whole width.
class camRatio final : public Component {
public:
    static void describe(Description<camRatio>& type);

private:
    void onStart() override;

    float targetAspect = 0.5625F;
};

/// Turns the canvas of its object, which stands in the world, toward the battle camera.
class canvasFindCam final : public Component {
    void onStart() override;
};

/// Lets two objects change places for the red player, whose own end of the field is at the bottom too.
class SwappedForRed final : public Component {
public:
    static void describe(Description<SwappedForRed>& type);

private:
    void onStart() override;

    Ref<Object> blue;
    Ref<Object> red;
};

class BattleFieldOrientation final : public Component {
    void onStart() override;
};

}  // namespace korvane
