/*
 * Declares the function that adds the match server's components to `ComponentTypes`.
 */
#pragma once

namespace korvane {

class ComponentTypes;

void addMatchServerComponents(ComponentTypes& types);

}  // namespace korvane
