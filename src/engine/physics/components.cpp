#include "engine/components.h"

#include "engine/scene/description.h"

namespace korvane {

void addPhysicsComponents(ComponentTypes& types) {
    types.add<>();
}

}  // namespace korvane
