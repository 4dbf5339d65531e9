#include "adventure/follow_camera.h"

#include "adventure/conventions.h"
#include "adventure/health.h"
#include "engine/input/controls.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/model_view.h"
#include "engine/scene/description.h"
#include "engine/scene/screen.h"
#include "engine/ui/picture.h"

namespace korvane {
namespace {

constexpr float wallClearance = 0.3F;
/// The camera comes no nearer the hero than this, where the hero fills a third of the screen's height; the offset keeps
/// it some 12 away.
constexpr float nearestView = 5;
/// Degrees by which the camera rises over the ground that hides the hero, and the most it rises by.
constexpr float riseStep = 5;
constexpr float highestRise = 60;
constexpr float steepestLook = 80;
/// The share of the hero's half height from its middle down to where the camera wants to see its feet.
constexpr float feet = 0.8F;
/// How much of an obstacle shows while the camera looks through it.
constexpr float seeThroughOpacity = 0.25F;
/// How far one pixel of the pointer's way tilts its axes.
constexpr float tiltPerPixel = 0.1F;

}  // namespace

void CameraFollowK::describe(Description<CameraFollowK>& type) {
    type.field("target", &CameraFollowK::target);
    type.field("targetOffset", &CameraFollowK::targetOffset);
    type.field("lockRotation", &CameraFollowK::lockRotation);
    type.field("followSpeed", &CameraFollowK::followSpeed);
    type.field("inputRotationSpeed", &CameraFollowK::inputRotationSpeed);
    type.field("mouseFreelook", &CameraFollowK::mouseFreelook);
    type.field("rotateDamping", &CameraFollowK::rotateDamping);
    type.field("waterFilter", &CameraFollowK::waterFilter);
    type.field("avoidClippingTags", &CameraFollowK::avoidClippingTags);
}

void CameraFollowK::onCreate() {
    service<Screen>().setOrientation(ScreenOrientation::Landscape);
    followTarget = scene().createEmpty("Camera Target");
    if (waterFilter) waterFilter->setEnabled(false);
    if (!target) log().error("'CameraFollow script' has no target assigned to it");
    if (target) targetHealth = target->get<Health>();
    if (mouseFreelook) rotateDamping = 0;
}

void CameraFollowK::onRemove() {
    service<Screen>().setOrientation(ScreenOrientation::Portrait);
}

void CameraFollowK::onFrame() {
    if (!target) return;
    if (targetHealth && std::exchange(respawnsSeen, targetHealth->respawns) != targetHealth->respawns) standBehind();
    SmoothFollow();
    if (rotateDamping > 0) {
        SmoothLookAt();
    } else {
        object().lookAt(targetPosition());
    }
}

void CameraFollowK::standBehind() {
    followTarget->setRotation(euler({0, heading(targetHealth->comeBackRotation()), 0}));
    followTarget->setPosition(targetPosition() + followTarget->rotation() * targetOffset);
    object().setPosition(followTarget->position());
}

void CameraFollowK::SmoothFollow() {
    const Vec3 focus = targetPosition();
    const Quat turn = inputTurn();
    followTarget->setPosition(focus + turn * followTarget->rotation() * targetOffset);
    followTarget->setRotation(turn * (lockRotation ? target : followTarget)->rotation());

    const Vec3 goal = overTheGround(focus, followTarget->position());
    const Vec3 newPos = blend(object().position(), goal, followSpeed * clock().delta());
    object().setPosition(clearView(focus, newPos));
}

Vec3 CameraFollowK::overTheGround(Vec3 focus, Vec3 wanted) const {
    const Vec3 away = wanted - focus;
    const Vec3 flat = away * Vec3(1, 0, 1);
    if (glm::length(flat) == 0 || !hidden(focus, wanted)) return wanted;
    const float reach = glm::length(away);
    const float pitch = glm::degrees(std::atan2(away.y, glm::length(flat)));
    for (float rise = riseStep; rise <= highestRise && pitch + rise <= steepestLook; rise += riseStep) {
        const float raised = glm::radians(pitch + rise);
        const Vec3 higher = focus + (normalized(flat) * std::cos(raised) + axis::up * std::sin(raised)) * reach;
        if (!hidden(focus, higher)) return higher;
    }
    return wanted;
}

bool CameraFollowK::hidden(Vec3 focus, Vec3 from) const {
    const auto body = target->get<Collider>();
    const float down = body ? body->bounds().halfSize.y * feet : 0;
    for (const Vec3& part : {focus, focus - axis::up * down}) {
        for (const RayHit& hit :
             service<Physics>().allHits({part, normalized(from - part)}, glm::distance(from, part))) {
            // Scenery has no body: what has one moves, or is small enough to look past.
            if (!hit.collider->trigger && !hit.collider->body()) return true;
        }
    }
    return false;
}

Vec3 CameraFollowK::clearView(Vec3 focus, Vec3 wanted) {
    const Ray sight{focus, normalized(wanted - focus)};
    const float reach = glm::distance(wanted, focus);
    std::vector<Ref<ModelView>> inTheWay;
    for (const RayHit& hit : service<Physics>().allHits(sight, reach + wallClearance)) {
        const Object& obstacle = hit.collider->object();
        if (!hasAnyTag(obstacle, avoidClippingTags)) continue;
        // The first wall far enough out takes the camera in before it, as long as nothing nearer is seen through.
        if (inTheWay.empty() && hit.distance - wallClearance >= nearestView) {
            seeThrough({});
            return hit.point - sight.direction * wallClearance;
        }
        // A crown or a sail has no model of its own: what shows is the tree or the mill that it belongs to.
        if (const auto model = obstacle.getInParents<ModelView>()) inTheWay.push_back(model);
    }
    // What hides only his cap or his feet, such as a palm's crown as the camera turns under it, is seen through too,
    // though it takes the camera no nearer.
    const auto body = target->get<Collider>();
    const float half = body ? body->bounds().halfSize.y : 0;
    for (const Vec3& part : {focus + axis::up * half, focus - axis::up * half * feet}) {
        for (const RayHit& hit :
             service<Physics>().allHits({part, normalized(wanted - part)}, glm::distance(wanted, part))) {
            if (!hasAnyTag(hit.collider->object(), avoidClippingTags)) continue;
            if (const auto model = hit.collider->object().getInParents<ModelView>()) inTheWay.push_back(model);
        }
    }
    seeThrough(inTheWay);
    return wanted;
}

void CameraFollowK::seeThrough(const std::vector<Ref<ModelView>>& inTheWay) {
    std::erase_if(faded, [&](const auto& entry) {
        const auto& [model, opacity] = entry;
        if (std::ranges::find(inTheWay, model) != inTheWay.end()) return false;
        if (model) model->opacity = opacity;
        return true;
    });
    for (const Ref<ModelView>& model : inTheWay) {
        if (std::ranges::any_of(faded, [&](const auto& entry) { return entry.first == model; })) continue;
        faded.emplace_back(model, model->opacity);
        model->opacity = seeThroughOpacity;
    }
}

Quat CameraFollowK::inputTurn() {
    const float fullTurn = glm::radians(inputRotationSpeed * clock().delta());
    if (!mouseFreelook) return glm::angleAxis(service<Controls>().axis("CamHorizontal") * fullTurn, axis::up);

    const Vec2 pointer = service<Input>().pointer();
    const Vec2 tilt = (pointer - std::exchange(lastPointer, pointer).value_or(pointer)) * tiltPerPixel;
    return glm::angleAxis(-tilt.y * fullTurn, object().right()) * glm::angleAxis(tilt.x * fullTurn, axis::up);
}

void CameraFollowK::SmoothLookAt() {
    const Quat wanted = lookRotation(targetPosition() - object().position());
    object().setRotation(blend(object().rotation(), wanted, rotateDamping * clock().delta()));
}

void CameraFollowK::showFilter(const Collider& volume, bool shown) {
    if (waterFilter && volume.object().tag() == adventure_tags::water) waterFilter->setEnabled(shown);
}

}  // namespace korvane
