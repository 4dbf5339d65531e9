#pragma once

#include "engine/content/asset.h"
#include "engine/scene/template_ref.h"
#include "platform/rooms/room_view.h"
#include "units/contract.h"

namespace korvane {

class Sound;

/// The homing projectile of towers, buildings and ranged troops. Every client flies a copy of its own; only the
/// master's deals damage.
class towerAttack final : public RoomComponent {
public:
    static void describe(Description<towerAttack>& type);

    /// A local copy of `projectile` at `muzzle`, on the firer's layer. Without a target it goes at its first step.
    static towerAttack& fire(const TemplateRef& projectile, const Object& muzzle, Ref<Object> target, float damage,
                             SideLayers layers);

    Ref<Object> target;
    float damage = 0;
    SideLayers layers;  ///< A splash reaches the enemy's.
    bool isArea = false;
    float searchRange = 0;  ///< The radius of the splash.
    float bulletSpeed = 45;
    Asset<Sound> hitsound;
    TemplateRef explosion;

private:
    void onStep() override;
    void fly();
    void strike();
    void showImpact();

    bool destroyed = false;
};

}  // namespace korvane
