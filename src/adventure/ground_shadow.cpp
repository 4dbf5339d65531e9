#include "adventure/ground_shadow.h"

#include "engine/physics/physics.h"
#include "engine/render/model_view.h"

namespace korvane {
namespace {

constexpr float longestDrop = 30;
/// The ray starts inside the figure's own collider, which it therefore does not see.
constexpr float aboveFeet = 0.5F;
/// Keeps the level shadow out of a gentle slope.
constexpr float clearance = 0.06F;

}  // namespace

void GroundShadow::onCreate() {
    view = get<ModelView>();
}

void GroundShadow::onLateFrame() {
    const Ray down{object().position() + axis::up * aboveFeet, -axis::up};
    const auto hit = service<Physics>().firstHit(down, longestDrop, Filter::solid());
    view->ground = down.origin.y - (hit ? hit->distance : longestDrop) + clearance;
}

}  // namespace korvane
