/*
 * Registers the physics components Body, Collider and Joint with the given component types.
 */
#include "engine/components.h"

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/description.h"

namespace korvane {

void addPhysicsComponents(ComponentTypes& types) {
    types.add<Body, Collider, Joint>();
}

}  // namespace korvane
