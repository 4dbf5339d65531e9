#include "engine/components.h"

#include "engine/scene/description.h"

namespace korvane {

void addInterfaceComponents(ComponentTypes& types) {
    types.add<>();
}

}  // namespace korvane
