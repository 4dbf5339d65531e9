/*
 * Registers `GlobalControl` and `GameManager` with the given component types in one call.
 */
#include "control/components.h"

#include "control/game_manager.h"
#include "control/global_control.h"
#include "engine/scene/description.h"

namespace korvane {

void addControlComponents(ComponentTypes& types) {
    types.add<GlobalControl, GameManager>();
}

}  // namespace korvane
