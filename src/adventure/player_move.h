#pragma once

#include <optional>

#include "engine/content/asset.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"

namespace korvane {

class Animator;
class Body;
class CharacterMotor;
class DealDamage;
class questManager;
class Sound;
class Speaker;

/// The hero: runs where the stick points as the camera sees it, jumps in three stages, rides platforms and bounces on
/// enemies. In water it swims with its full strength and kicks up out of it, so that it gets free of
/// whatever pins it and up a bank.
class PlayerMove final : public Component, public ContactListener {
public:
    static void describe(Description<PlayerMove>& type);

    /// `jumpVelocity` is an impulse along the hero's own axes.
    void Jump(Vec3 jumpVelocity);

    Ref<Animator> animator;
    float rotateSpeed = 0.7F;  ///< At 0 the hero does not turn at all.
    int onEnemyBounce = 0;     ///< Bounces in a row on objects tagged "Enemy".
    bool grounded = false;

private:
    void onCreate() override;
    void onFrame() override;
    void onStep() override;
    void whileColliding(const Collision& collision) override;
    void onOverlapBegin(Collider& other) override;
    void onOverlapEnd(Collider& other) override;
    /// In water that carries the hero, and not standing on its floor.
    bool swimming() const { return watersAround > 0 && !grounded; }

    void readStick();
    void JumpCalculations();
    void jumpInStages();
    bool IsGrounded();
    void standOn(Object& ground);
    void bounceOn(Object& enemy);
    void play(const Asset<Sound>& sound, float volume);

    bool sidescroller = false;
    Ref<Object> floorChecks;  ///< Its children are where the ground rays start.
    Asset<Sound> jumpSound;
    Asset<Sound> landSound;
    float accel = 70;
    float airAccel = 18;
    float decel = 7.6F;
    float airDecel = 1.1F;
    float airRotateSpeed = 0.4F;
    float maxSpeed = 9;
    float slopeLimit = 40;  ///< Degrees.
    float slideAmount = 35;
    float movingPlatformFriction = 7.7F;
    Vec3 jumpForce{0, 13, 0};
    Vec3 secondJumpForce{0, 13, 0};
    Vec3 thirdJumpForce{0, 13, 0};
    Vec3 swimJumpForce{0, 13, 0};  ///< Against the water's drag, enough to get up a bank.
    float jumpDelay = 0.1F;        ///< Seconds after a landing in which a jump is of the next stage.
    float jumpLeniancy = 0.17F;    ///< Seconds for which a press in the air is remembered.

    Ref<Object> mainCam;
    Ref<questManager> qm;
    Ref<CharacterMotor> characterMotor;
    Ref<DealDamage> dealDamage;
    Ref<Body> rigid;
    Ref<Speaker> aSource;
    std::vector<Ref<Object>> floorCheckers;

    int onJump = 0;
    std::optional<double> airPressTime;
    float groundedCount = 0;  ///< Seconds since the landing.
    float slope = 0;
    bool standingStill = false;
    int watersAround = 0;
    Vec3 direction{0};
    Vec3 movingObjSpeed{0};
};

}  // namespace korvane
