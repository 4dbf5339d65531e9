/*
 * Declares the function that registers the battle's component types.
 */
#pragma once

namespace korvane {

class ComponentTypes;

void addBattleComponents(ComponentTypes& types);

}  // namespace korvane
