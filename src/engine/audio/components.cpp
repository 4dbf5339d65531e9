#include "engine/components.h"

#include "engine/scene/description.h"

namespace korvane {

void addAudioComponents(ComponentTypes& types) {
    types.add<>();
}

}  // namespace korvane
