#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace korvane {

/// The trophy rules as they apply to this player. It sits beside `GlobalControl`.
class myUtils final : public Component {
public:
    /// The player's trophies after a battle on `side`, "red" or "blue". They may be negative.
    int getTrophieCount(int playerBTrophies, bool didWon, std::string_view side) const;
    /// The name of the arena's scene.
    static std::string getArena(int currTrophies);
    /// The band's lowest and highest count, as "401,800".
    static std::string trophyRange(int currTrophies);
};

}  // namespace korvane
