#include "engine/components.h"

#include "engine/scene/description.h"

namespace korvane {

void addRenderComponents(ComponentTypes& types) {
    types.add<>();
}

}  // namespace korvane
