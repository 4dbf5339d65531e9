/*
 * Finds scenes by their build index, which the content store looks up by name.
 */
#include "account/scenes.h"

#include "engine/content/content_store.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "rules/trophies.h"

namespace korvane::scenes {

int buildIndexOf(const Scene& current, std::string_view name) {
    return current.app().content().buildIndexOf(name);
}

bool isArena(const Scene& current, int buildIndex) {
    // Both ends count. The arenas must be numbered in one run: if they took 4 to 9, a different
    // scene at 6 would pass for an arena.
    return buildIndex >= buildIndexOf(current, rules::arenaScene(1)) &&
           buildIndex <= buildIndexOf(current, rules::arenaScene(rules::arenaCount));
}

}  // namespace korvane::scenes
