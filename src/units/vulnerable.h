#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/scene/ref.h"

namespace korvane {

class Application;
class Object;

/// What can be hurt: a `towerL`, or the `baseTroop` of a unit or building.
class Vulnerable {
public:
    /// Announces the damage to every client. Here it has been taken when this returns.
    virtual void decreaseHealth(float troop_damage) = 0;
    /// On this client only.
    virtual void hitsound() = 0;

    float hitPoints = 0;
    bool isdestroyed = false;

protected:
    ~Vulnerable() = default;
};

/// The towers and units that reach into a sphere, each once, oldest first.
struct Victims {
    std::vector<Ref<Object>> towers;
    std::vector<Ref<Object>> units;

    static Victims around(Application& app, Vec3 center, float radius, LayerMask layers);
    /// The towers first.
    void hurt(float towerDamage, float unitDamage) const;
};

}  // namespace korvane
