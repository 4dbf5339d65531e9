#pragma once

#include "engine/scene/component.h"

namespace korvane {

/// Jolts the camera on its object when a card lands, a unit dies or a tower falls.
class shakeCam final : public Component {
public:
    static void describe(Description<shakeCam>& type);

    void Shake();

private:
    void CameraShake();
    void StopShaking();

    Vec3 originalCameraPosition{0};
    Quat originalRotation{1, 0, 0, 0};
};

}  // namespace korvane
