#include "control/components.h"

#include "control/game_manager.h"
#include "engine/scene/description.h"

namespace korvane {

void addControlComponents(ComponentTypes& types) {
    types.add<GameManager>();
}

}  // namespace korvane
