#pragma once

#include "engine/scene/component.h"

namespace korvane {

/// Ends the intro: the camera takes its battle pose, red changes to its own camera, and cards may be played.
class camOriginalPos final : public Component {
public:
    static constexpr double introSeconds = 7;

    static void describe(Description<camOriginalPos>& type);

private:
    void onStart() override { start(waitForBattle()); }
    Routine waitForBattle();
    void changeToRedCamera();

    Vec3 originalPos{0};
    bool isTraining = false;
    Ref<Object> secondCamera;
};

/// Glides the camera from a close look at the enemy into the pose that the scene gives it, seen from the player's end.
class CameraFlight final : public Component {
public:
    /// How an orthographic camera frames the ground.
    struct Shot {
        static void describe(Description<Shot>& type);

        Vec3 focus{0};
        float pitch = 0;
        float yaw = 0;
        float size = 1;
    };

    static void describe(Description<CameraFlight>& type);

private:
    void onStart() override { start(fly()); }
    Routine fly();
    void frame(const Shot& shot, float distance);

    Shot opening;  ///< As blue sees it.
    float duration = 1;
};

}  // namespace korvane
