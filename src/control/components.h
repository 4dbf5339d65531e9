/*
 * Declares the one function that registers the control components.
 */
#pragma once

namespace korvane {

class ComponentTypes;

void addControlComponents(ComponentTypes& types);

}  // namespace korvane
