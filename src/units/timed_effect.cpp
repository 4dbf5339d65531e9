/*
 * Applies a status effect to a unit and undoes it when its time is up; `active` keeps a second one
 * from starting, or prolonging the first, until then.
 */
#include "units/timed_effect.h"

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace korvane {
namespace {

Routine wearOff(double duration, std::function<void()> end) {
    co_await seconds(duration);
    end();
}

}  // namespace

void TimedEffect::receive(Component& unit, const std::vector<float>& statusEffectArgs,
                          const std::function<void(const StatusEffect&)>& begin, std::function<void()> end) {
    const auto effect = StatusEffect::from(statusEffectArgs);
    // Short argument lists and hidden units are ignored too.
    if (!effect || active || !unit.object().shown()) return;
    active = true;
    begin(*effect);
    unit.start(wearOff(effect->seconds, [this, end = std::move(end)] {
        end();
        active = false;
    }));
}

}  // namespace korvane
