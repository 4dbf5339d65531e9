#pragma once

#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"

namespace korvane {

class Picture;

/// Glides after the hero, turns around the hero on input, and pulls in before walls. The screen is in landscape for as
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

    void SmoothFollow();
    void SmoothLookAt();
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
    std::optional<Vec2> lastPointer;
};

}  // namespace korvane
