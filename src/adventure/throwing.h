#pragma once

#include "engine/content/asset.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"

namespace korvane {

class Animator;
class Joint;
class PlayerMove;
class Sound;
class Speaker;

/// Lets the hero lift and throw what is tagged "Pickup", and push and drag what is tagged "Pushable".
class Throwing final : public Component, public ContactListener {
public:
    static void describe(Description<Throwing>& type);

    bool holds(std::string_view tag) const { return heldObj && heldObj->tag() == tag; }
    /// Of a pushable it only lets go.
    void ThrowPickup();

    Ref<Object> heldObj;

private:
    void onCreate() override;
    void onFrame() override;
    void whileOverlapping(Collider& other) override;

    void LiftPickup(Collider& other);
    void GrabPushable(Collider& other);
    void DropPushable();
    void AddJoint();
    void letGo();

    Asset<Sound> pickUpSound;
    Asset<Sound> throwSound;
    Ref<Object> grabBox;
    Vec3 holdOffset{0};
    Vec3 throwForce{0, 5, 7};  ///< A change of velocity, along the thrown object's axes.
    float checkRadius = 0.5F;
    float weightChange = 0.3F;
    Ref<Animator> animator;
    int armsAnimationLayer = 0;

    Ref<Speaker> aSource;
    Ref<PlayerMove> playerMove;
    Ref<Joint> joint;
    float defRotateSpeed = 0;
    double timeOfPickup = 0;
    double timeOfThrow = 0;
    /// A press counts for the step that follows it: a short frame has none of its own.
    std::uint64_t grabbingStep = 0;
};

}  // namespace korvane
