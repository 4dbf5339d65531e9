/*
 * Registers the engine's own component types, one area after another, in the single
 * `ComponentTypes` it is given.
 */
#include "engine/components.h"

namespace korvane {

void addEngineComponents(ComponentTypes& types) {
    addAnimationComponents(types);
    addAudioComponents(types);
    addNavigationComponents(types);
    addPhysicsComponents(types);
    addRenderComponents(types);
    addInterfaceComponents(types);
}

}  // namespace korvane
