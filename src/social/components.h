/*
 * Declares the one call that registers the social components.
 */
#pragma once

namespace korvane {

class ComponentTypes;

void addSocialComponents(ComponentTypes& types);

}  // namespace korvane
