/*
 * Makes `Animator` known to the component types that it is handed.
 */
#include "engine/components.h"

#include "engine/animation/animator.h"
#include "engine/scene/description.h"

namespace korvane {

void addAnimationComponents(ComponentTypes& types) {
    types.add<Animator>();
}

}  // namespace korvane
