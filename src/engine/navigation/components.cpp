/*
 * Registers the navigation components with the given `ComponentTypes`, in a single call to `add`.
 */
#include "engine/components.h"

#include "engine/navigation/walk_surface.h"
#include "engine/navigation/walker.h"
#include "engine/scene/description.h"

namespace korvane {

void addNavigationComponents(ComponentTypes& types) {
    types.add<Obstacle, Walker, WalkSurface>();
}

}  // namespace korvane
