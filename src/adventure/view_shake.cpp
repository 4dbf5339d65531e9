#include "adventure/view_shake.h"

#include "engine/scene/description.h"

namespace korvane {
namespace {

/// Each axis swings at a rate of its own, so that the path does not seem to repeat. Radians for each swing.
constexpr Vec3 swingRates{6.3F, 8.1F, 4.7F};
/// However many tremors overlap.
constexpr float strongestSway = 1.5F;

}  // namespace

void ViewShake::describe(Description<ViewShake>& type) {
    type.field("shift", &ViewShake::shift);
    type.field("tilt", &ViewShake::tilt);
}

void ViewShake::shake(Application& app, Tremor tremor) {
    if (const auto& view = app.singleton<ViewShake>()) view->tremors.push_back({tremor, app.clock().now()});
}

void ViewShake::onEnable() {
    app().singleton<ViewShake>() = *this;
}

void ViewShake::onLateFrame() {
    std::erase_if(tremors, [this](const Running& running) {
        return clock().reached(running.began + running.tremor.fadeIn + running.tremor.fadeOut);
    });
    Vec3 sway(0);
    for (const auto& [tremor, began] : tremors) {
        const auto age = static_cast<float>(clock().now() - began);
        const float strength = age < tremor.fadeIn ? age / tremor.fadeIn : 1 - (age - tremor.fadeIn) / tremor.fadeOut;
        sway += glm::sin(swingRates * tremor.roughness * age) * tremor.magnitude * strength;
    }
    sway = glm::clamp(sway, -strongestSway, strongestSway);
    object().setLocalPosition(sway * shift);
    object().setLocalRotation(euler(sway * tilt));
}

}  // namespace korvane
