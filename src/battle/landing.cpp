/*
 * Creates up to two effects where a card lands, skipping an unset one, then shakes the camera.
 */
#include "battle/landing.h"

#include "engine/scene/scene.h"
#include "units/contract.h"

namespace korvane {

void Landing::show(Scene& scene, Vec3 place) const {
    for (const auto& effect : {effect1, effect2}) {
        if (effect) scene.create(effect, place);
    }
    shakeCamera(scene);
}

}  // namespace korvane
