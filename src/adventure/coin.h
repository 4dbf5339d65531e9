#pragma once

#include "engine/content/asset.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"

namespace korvane {

class Account;
class questManager;
class Sound;
class TriggerParent;

/// A coin or a quest gem, by its tag. It spins, and flies to a hero who comes near.
class Coin final : public Component, public ContactListener {
public:
    static void describe(Description<Coin>& type);

private:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onOverlapBegin(Collider& other) override;

    void CoinGet();

    Asset<Sound> collectSound;
    Vec3 rotation{0, 80, 0};  ///< Degrees a second.
    // It gains these in each frame of its flight.
    Vec3 rotationGain{10, 20, 10};
    float speedGain = 0.2F;
    float startSpeed = 3;

    bool collected = false;  ///< It is on its way.
    Ref<Object> player;
    Ref<TriggerParent> triggerParent;
    Ref<Account> gm;
    Ref<questManager> qm;
};

}  // namespace korvane
