/*
 * Declares the one call that registers this folder's component types.
 */
#pragma once

namespace korvane {

class ComponentTypes;

void addAccountComponents(ComponentTypes& types);

}  // namespace korvane
