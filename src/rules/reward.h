#pragma once

#include <optional>
#include <string_view>

#include "base/text.h"

namespace korvane::rules {

/// Coins, gems or copies that a reply grants: never a loss, and too few to overflow a balance.
inline std::optional<int> parseReward(std::string_view text) {
    constexpr int most = 1'000'000;
    const auto amount = parseInt(text);
    return amount && *amount >= 0 && *amount <= most ? amount : std::nullopt;
}

}  // namespace korvane::rules
