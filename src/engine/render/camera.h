#pragma once

#include "engine/color.h"
#include "engine/render/view.h"
#include "engine/scene/component.h"

namespace korvane {

/// Looks along its object's z axis. Screen points are pixels from the bottom left.
class Camera final : public Component {
public:
    static void describe(Description<Camera>& type);

    /// The running camera, through which the scene is drawn; the newest of several. Empty if none runs.
    static Ref<Camera> main(Application& app);

    /// The screen's width over its height.
    float aspect() const;
    Ray rayThrough(Vec2 screenPoint) const;
    /// The z of the result is the distance ahead of the camera.
    Vec3 toScreen(Vec3 worldPoint) const;
    /// From where it is drawn this frame.
    View view(Vec2 pictureSize) const;

    bool orthographic = false;
    /// Half the height of the view, times the object's scale. A negative one turns the picture upside down.
    float orthographicSize = 5;
    /// On a picture narrower than this, an orthographic view keeps the width that it has at this aspect.
    float leastAspect = 0;
    float fieldOfView = 60;  ///< Degrees from bottom to top.
    float nearest = 0.3F;
    float farthest = 500;
    Color skyTop{0.3F, 0.62F, 0.98F};
    Color skyBottom{0.78F, 0.92F, 1};
    Lighting light;

private:
    void onEnable() override;
    void onDisable() override;
    View viewFrom(const Mat4& pose, Vec2 pictureSize) const;
};

}  // namespace korvane
