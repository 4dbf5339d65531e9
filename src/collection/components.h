/*
 * Declares the call that registers the collection's component types.
 */
#pragma once

namespace korvane {

class ComponentTypes;

void addCollectionComponents(ComponentTypes& types);

}  // namespace korvane
