/*
 * Declares the one call that registers the adventure's component types.
 */
#pragma once

namespace korvane {

class ComponentTypes;

void addAdventureComponents(ComponentTypes& types);

}  // namespace korvane
