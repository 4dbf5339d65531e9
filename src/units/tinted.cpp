/*
 * Tints the model at once and leaves a routine to put `colors.front()` back after the given
 * seconds.
 */
#include "units/tinted.h"

#include "engine/render/model_view.h"
#include "engine/scene/description.h"

namespace korvane {

void Tinted::describe(Description<Tinted>& type) {
    type.field("rend", &Tinted::rend).required();
    type.field("colors", &Tinted::colors);
    type.method("cColors", &Tinted::cColors);
}

void Tinted::cColors(const std::vector<float>& statusEffectArgs) {
    if (statusEffectArgs.size() < 2) return;
    // The fraction is cut off, so 2.0 picks {0.9, 1.6, 0.8}; from 5 up `at` throws.
    start(cColor(statusEffectArgs[0], colors.at(static_cast<std::size_t>(statusEffectArgs[1]))));
}

Routine Tinted::cColor(float duration, Color color) {
    rend->tint = color;
    co_await seconds(duration);
    rend->tint = colors.front();
}

}  // namespace korvane
