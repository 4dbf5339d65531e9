#pragma once

#include <string_view>

namespace korvane {
class Scene;
}

namespace korvane::scenes {

/// Loading it is how the game restarts.
constexpr std::string_view boot = "_preload";
constexpr std::string_view menu = "_Main";
constexpr std::string_view training = "_Training";
constexpr std::string_view adventure = "_Adventure1";

/// The build index that the scene files give `name`. A scene with the index of another plays as that one does.
int buildIndexOf(const Scene& current, std::string_view name);
/// Whether `buildIndex` is among the arenas', from the first arena's to the last's.
bool isArena(const Scene& current, int buildIndex);

}  // namespace korvane::scenes
