#include "engine/components.h"

#include "engine/scene/description.h"

namespace korvane {

void addNavigationComponents(ComponentTypes& types) {
    types.add<>();
}

}  // namespace korvane
