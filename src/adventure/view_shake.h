#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace korvane {

struct Tremor {
    float magnitude;
    float roughness;  ///< About how many times a second it swings.
    float fadeIn;     ///< Seconds.
    float fadeOut;
};

/// Sways its object about its parent's pose. The camera sits on that object, and whatever follows the hero above it.
class ViewShake final : public Component {
public:
    static void describe(Description<ViewShake>& type);
    /// Does nothing in a scene without one.
    static void shake(Application& app, Tremor tremor);

private:
    struct Running {
        Tremor tremor;
        double began;
    };

    void onEnable() override;
    void onLateFrame() override;

    // At magnitude 1.
    Vec3 shift{0.08F, 0.08F, 0};
    Vec3 tilt{0.2F};  ///< Degrees.

    std::vector<Running> tremors;
};

}  // namespace korvane
