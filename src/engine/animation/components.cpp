#include "engine/components.h"

#include "engine/scene/description.h"

namespace korvane {

void addAnimationComponents(ComponentTypes& types) {
    types.add<>();
}

}  // namespace korvane
