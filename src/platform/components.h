/*
 * Declares the one call that registers the platform's component types.
 */
#pragma once

namespace korvane {

class ComponentTypes;

void addPlatformComponents(ComponentTypes& types);

}  // namespace korvane
