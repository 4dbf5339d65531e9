#pragma once

#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"

namespace korvane {

class Health;
class ModelView;
class Picture;

/// Glides after the hero, turns around the hero on input, rises over ground that hides the hero, and pulls in before
/// walls; a wall too near to pull in before turns see-through instead, so that the camera never comes into the hero's
/// face. The screen is in landscape for as
/// long as it exists.
class CameraFollowK final : public Component, public ContactListener {
public:
    static void describe(Description<CameraFollowK>& type);

private:
    void onCreate() override;
    void onRemove() override;
    void onFrame() override;
    void onOverlapBegin(Collider& other) override { showFilter(other, true); }
    void onOverlapEnd(Collider& other) override { showFilter(other, false); }

    /// Takes its place behind the hero at once, as after the hero came back at a checkpoint: behind the way that he
    /// came back facing, which the stick may have turned him from by now.
    void standBehind();
    void SmoothFollow();
    void SmoothLookAt();
    /// `wanted`, or above it where ground or rock that the camera may not see through hides the hero from there.
    Vec3 overTheGround(Vec3 focus, Vec3 wanted) const;
    bool hidden(Vec3 focus, Vec3 from) const;
    /// Where the camera may stand on its way to `wanted` and still show the whole hero.
    Vec3 clearView(Vec3 focus, Vec3 wanted);
    void seeThrough(const std::vector<Ref<ModelView>>& inTheWay);
    Quat inputTurn();
    /// Where the target is drawn, which is between two steps.
    Vec3 targetPosition() const { return target->drawnMatrix()[3]; }
    void showFilter(const Collider& volume, bool shown);

    Ref<Object> target;
    Vec3 targetOffset{0, 3.5F, 7};
    bool lockRotation = false;  ///< Stays on the same side of the target as that turns.
    float followSpeed = 6;
    float inputRotationSpeed = 100;  ///< Degrees a second.
    bool mouseFreelook = false;
    float rotateDamping = 100;
    Ref<Picture> waterFilter;
    std::vector<std::string> avoidClippingTags;

    Ref<Object> followTarget;
    Ref<Health> targetHealth;
    int respawnsSeen = 0;
    std::optional<Vec2> lastPointer;
    /// What the camera looks through now, with the opacity that each had before.
    std::vector<std::pair<Ref<ModelView>, float>> faded;
};

}  // namespace korvane
