/*
 * Adds the components `Ears` and `Speaker` to the given types.
 */
#include "engine/components.h"

#include "engine/audio/audio.h"
#include "engine/scene/description.h"

namespace korvane {

void addAudioComponents(ComponentTypes& types) {
    types.add<Ears, Speaker>();
}

}  // namespace korvane
