/*
 * Declares the single call that registers the troops' component types.
 */
#pragma once

namespace korvane {

class ComponentTypes;

void addTroopComponents(ComponentTypes& types);

}  // namespace korvane
