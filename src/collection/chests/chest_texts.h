#pragma once

#include <string>

#include "rules/chests.h"

namespace korvane {

/// "x4".
std::string cardYieldText(const rules::ChestYield& yield);
/// "x21-24", or "x300".
std::string coinYieldText(const rules::ChestYield& yield);
/// "3h 53m".
std::string hoursText(double seconds);

}  // namespace korvane
