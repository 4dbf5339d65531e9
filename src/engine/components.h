#pragma once

namespace korvane {

class ComponentTypes;

void addEngineComponents(ComponentTypes& types);

// Each is defined in its own folder's components.cpp.
void addAnimationComponents(ComponentTypes& types);
void addAudioComponents(ComponentTypes& types);
void addNavigationComponents(ComponentTypes& types);
void addPhysicsComponents(ComponentTypes& types);
void addRenderComponents(ComponentTypes& types);
void addInterfaceComponents(ComponentTypes& types);

}  // namespace korvane
