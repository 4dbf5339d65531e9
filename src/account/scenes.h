#pragma once

#include <string_view>

namespace korvane::scenes {

/// Loading it is how the game restarts.
constexpr std::string_view boot = "_preload";
constexpr std::string_view menu = "_Main";
constexpr std::string_view training = "_Training";
constexpr std::string_view adventure = "_Adventure1";

// Build indices.
constexpr int menuIndex = 1;
constexpr int firstArenaIndex = 2;
constexpr int lastArenaIndex = 9;
constexpr int trainingIndex = 10;

}  // namespace korvane::scenes
