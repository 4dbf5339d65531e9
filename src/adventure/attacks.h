#pragma once

#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"

namespace korvane {

class Animator;
class DealDamage;
class PlayerMove;

/// The hero's punches, left and right in turn. Each hits every body in front of the hero once.
class adventureMelee final : public Component, public ContactListener {
public:
    static void describe(Description<adventureMelee>& type);

    /// The attack's animation has ended.
    void checkAttack() { isAttacking = false; }

private:
    void onStart() override;
    void onFrame() override;
    void whileOverlapping(Collider& other) override;

    bool CheckIfPlaying(std::string_view Anim, int Layer) const;
    Routine WaitAndPunch();
    Routine WaitAndStopPunch();
    Routine Wait(float duration);
    void PunchThem();
    void StopPunch();

    Ref<Animator> animator;
    Ref<Collider> PunchHitBox;
    int PunchDamage = 1;
    float PushHeight = 0;
    float PushForce = 20;

    Ref<PlayerMove> playerMove;
    Ref<DealDamage> DoDamage;
    bool isAttacking = false;
    bool punchleft = false;
    bool Punching = false;
    std::vector<Ref<Object>> BeingPunched;
};

/// The hero's sword, on an object of its own. A swing hurts the first enemy that it meets, and then the sword rests.
class adventureAttack final : public Component, public ContactListener {
public:
    static void describe(Description<adventureAttack>& type);

private:
    void onFrame() override;
    void onCollisionBegin(const Collision& collision) override;
    void checkAttack() { isAttacking = false; }

    Ref<Animator> animator;
    Ref<DealDamage> dealDamage;
    float speedDelay = 1.5F;

    bool isAttacking = false;
    double nextDamageEvent = 0;
};

/// Passes the end of an attack's animation from the hero's model up to the punch.
class attackCheck final : public Component {
public:
    static void describe(Description<attackCheck>& type);

private:
    void checkAttack();
};

}  // namespace korvane
