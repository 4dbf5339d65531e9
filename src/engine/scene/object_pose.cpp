/*
 * Keeps each object's local pose as the truth and works out its world pose when somebody reads it.
 * Setters mark the cached pose stale down the tree, and a read refreshes it through the parents.
 * Drawing takes a separate path, which blends local poses between steps and leaves the cache
 * alone.
 */
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace korvane {

// With no rotation, position 10 and scale 2, an inner position of 1 lands at 10 + 2 * 1 = 12.
Object::Pose Object::Pose::then(const Pose& inner) const {
    return {position + rotation * (scale * inner.position), rotation * inner.rotation, scale * inner.scale};
}

void Object::setLocalPosition(Vec3 position) {
    if (position == local.position) return;
    prepareToMove();
    local.position = position;
}

void Object::setLocalRotation(Quat rotation) {
    if (rotation == local.rotation) return;
    prepareToMove();
    local.rotation = glm::normalize(rotation);
}

void Object::setLocalScale(Vec3 scale) {
    if (scale == local.scale) return;
    // Scale is not blended in drawing, so no pose from before the step is needed.
    markPoseStale();
    local.scale = scale;
}

void Object::setPosition(Vec3 position) {
    setLocalPosition(above ? above->toLocal(position) : position);
}

void Object::setRotation(Quat rotation) {
    setLocalRotation(above ? glm::conjugate(above->rotation()) * rotation : rotation);
}

Vec3 Object::toWorld(Vec3 localPoint) const {
    return worldPose().then({localPoint}).position;
}

Vec3 Object::toLocal(Vec3 worldPoint) const {
    const Pose& pose = worldPose();
    // An axis of zero scale is divided by 1 instead, which avoids a division by zero.
    const Vec3 divisor = glm::mix(pose.scale, Vec3(1), glm::equal(pose.scale, Vec3(0)));
    return glm::conjugate(pose.rotation) * (worldPoint - pose.position) / divisor;
}

void Object::lookAt(Vec3 point) {
    const Vec3 direction = normalized(point - position());
    if (direction != Vec3(0)) setRotation(lookRotation(direction));
}

std::uint32_t Object::poseVersion() const {
    // Refreshing counts a pending change; several moves with no read between them count once.
    worldPose();
    return version;
}

Mat4 Object::drawnMatrix() const {
    const Pose pose = drawnPose();
    return compose(pose.position, pose.rotation, pose.scale);
}

Object::Pose Object::drawnPose() const {
    const Clock& clock = world.app().clock();
    Pose pose = local;
    // Only a move in the latest step is blended; after an older one the object is drawn at its
    // local pose.
    if (movedInStep != 0 && movedInStep == clock.steps()) {
        pose.position = blend(beforeStep.position, local.position, clock.stepFraction());
        pose.rotation = blend(beforeStep.rotation, local.rotation, clock.stepFraction());
    }
    return above ? above->drawnPose().then(pose) : pose;
}

void Object::refreshPose() const {
    global = above ? above->worldPose().then(local) : local;
    // Tells the parent that its next change must be passed down again.
    if (above) above->freshBelow = true;
    poseStale = false;
    ++version;
}

void Object::prepareToMove() {
    const Clock& clock = world.app().clock();
    // An object that is not shown yet is being placed, not moved, and has no way to be drawn along.
    const std::uint64_t step = clock.inStep() && shownInScene ? clock.steps() : 0;
    // The first move in a step saves the pose, and later ones in that step keep it. Callers must
    // therefore change `local` after this.
    if (std::exchange(movedInStep, step) != step) beforeStep = local;
    markPoseStale();
}

// A moving troop's parts, which only drawing reads, are passed over between one picture and the next.
void Object::markPoseStale() {
    // Stops where the pose was stale already, or where nothing directly below was refreshed since
    // the last marking; in both cases the descendants are stale too.
    if (std::exchange(poseStale, true) || !std::exchange(freshBelow, false)) return;
    for (const auto& child : below) child->markPoseStale();
}

}  // namespace korvane
