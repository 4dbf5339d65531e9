/*
 * Adds the four component types that this part of the engine provides to the given list of types.
 */
#include "engine/components.h"

#include "engine/render/camera.h"
#include "engine/render/line.h"
#include "engine/render/model_view.h"
#include "engine/render/particles.h"
#include "engine/scene/description.h"

namespace korvane {

void addRenderComponents(ComponentTypes& types) {
    types.add<Camera, Line, ModelView, Particles>();
}

}  // namespace korvane
