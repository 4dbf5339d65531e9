/*
 * Enters a roster while enabled, which is where the renderer finds it, and answers where the model
 * and its limbs are at the present time. `pose` is worked out anew at each call, first from the
 * loop and then by the poser, and `limbPosition` relies on it.
 */
#include "engine/render/model_view.h"

#include "engine/render/model/paints.h"
#include "engine/scene/description.h"
#include "engine/scene/roster.h"

namespace korvane {
namespace {

/// Keeps neighbours that play the same loop out of step.
constexpr double phaseShiftPerId = 0.137;

}  // namespace

void ModelView::describe(Description<ModelView>& type) {
    type.field("model", &ModelView::model);
    type.field("team", &ModelView::team);
    type.field("tint", &ModelView::tint);
    type.field("opacity", &ModelView::opacity);
    type.field("palette", &ModelView::palette);
    type.field("shadow", &ModelView::shadow);
    type.field("ground", &ModelView::ground);
    type.field("lean", &ModelView::lean);
    type.field("loop", &ModelView::loop);
}

void ModelView::onEnable() {
    service<Roster<ModelView>>().join(*this);
}

void ModelView::onDisable() {
    service<Roster<ModelView>>().leave(*this);
}

Bounds ModelView::bounds() const {
    const Extent box = model->bounds.moved(object().matrix());
    return {box.center(), box.size() / 2.0F};
}

Vec3 ModelView::limbPosition(std::string_view limb) const {
    const int index = model->findLimb(limb);
    if (index < 0) throw ContentError(fmt::format("the model {} has no limb named {}", model.name(), limb));
    // The last column of a limb's matrix is its origin in the world.
    return model->limbMatrices(pose(), object().matrix())[index][3];
}

Pose ModelView::pose() const {
    Pose pose(model->limbs.size());
    if (const Clip* clip = model->findClip(loop)) {
        // Counts plays, of which the fraction is the place in the clip: length 2, time 5 and id 3
        // give 2.911, so 0.911. It stays a double until the whole plays are gone, so that a large
        // clock value does not coarsen the motion.
        const double plays = clock().now() / clip->length + phaseShiftPerId * static_cast<double>(id());
        clip->sample(static_cast<float>(glm::fract(plays)), pose);
    }
    // Runs last, so it can change or replace what the loop has set.
    if (poser) poser(pose);
    return pose;
}

}  // namespace korvane
