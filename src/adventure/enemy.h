#pragma once

#include "engine/content/asset.h"
#include "engine/scene/component.h"

namespace korvane {

class Animator;
class CharacterMotor;
class DealDamage;
class MoveToPoints;
class PlayerMove;
class Sound;
class TriggerParent;
class questManager;

/// Chases what it sees, hits what comes within reach, and bounces a hero who lands on it.
class EnemyAI final : public Component {
public:
    static void describe(Description<EnemyAI>& type);

    void BouncedOn();
    /// Pushes on toward the point, for one frame.
    void walkTo(Vec3 point, float stopDistance);
    void showMoving(bool moving) { setFlag("Moving", moving); }

private:
    void onCreate() override;
    void onFrame() override;
    void onStep() override;

    Ref<TriggerParent> relayOf(const Ref<Object>& bounds, std::string_view withoutRelay, std::string_view unset) const;
    void setFlag(std::string_view name, bool value);

    float acceleration = 35;
    float deceleration = 8;
    float rotateSpeed = 0.7F;
    float speedLimit = 10;
    Vec3 bounceForce{0, 13, 0};
    Asset<Sound> bounceSound;
    float pushForce = 10;
    float pushHeight = 7;
    int attackDmg = 1;
    bool chase = true;
    bool ignoreY = true;
    float chaseStopDistance = 0.7F;
    Ref<Object> sightBounds;
    Ref<Object> attackBounds;
    Ref<Animator> animatorController;
    Ref<MoveToPoints> moveToPointsScript;  ///< The patrol, which rests during a chase.

    Ref<TriggerParent> sightTrigger;
    Ref<TriggerParent> attackTrigger;
    Ref<PlayerMove> playerMove;
    Ref<CharacterMotor> characterMotor;
    Ref<questManager> qm;
    Ref<DealDamage> dealDamage;
};

}  // namespace korvane
