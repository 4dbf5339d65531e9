#pragma once

#include <map>

#include "engine/content/asset.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"

namespace korvane {

class Sound;

/// A volume in which bodies float and are slowed.
class Water final : public Component, public ContactListener {
public:
    static void describe(Description<Water>& type);

private:
    struct Drags {
        float linear;
        float angular;
    };

    void onCreate() override;
    void onOverlapBegin(Collider& other) override;
    void whileOverlapping(Collider& other) override;
    void onOverlapEnd(Collider& other) override;

    bool slows(const Object& swimmer) const;

    Asset<Sound> splashSound;
    Vec3 force{0, 16.5F, 0};
    bool effectPlayerDrag = false;
    float resistance = 0.4F;
    float angularResistance = 0.2F;

    std::map<std::uint64_t, Drags> dragStore;  ///< What each body had before it came in, by its id.
};

}  // namespace korvane
