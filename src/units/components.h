/*
 * Declares the call that registers the unit components.
 */
#pragma once

namespace korvane {

class ComponentTypes;

void addUnitComponents(ComponentTypes& types);

}  // namespace korvane
