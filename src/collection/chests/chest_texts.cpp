/*
 * Formats chest yields and unlock times as short texts for labels.
 */
#include "collection/chests/chest_texts.h"

#include <fmt/format.h>

namespace korvane {

std::string cardYieldText(const rules::ChestYield& yield) {
    return fmt::format("x{}", yield.cards);
}

std::string coinYieldText(const rules::ChestYield& yield) {
    if (yield.fewestCoins == yield.mostCoins) return fmt::format("x{}", yield.mostCoins);
    return fmt::format("x{}-{}", yield.fewestCoins, yield.mostCoins);
}

std::string hoursText(double seconds) {
    // Seconds short of a full minute are dropped: 13999 gives 233 minutes, which is "3h 53m".
    const int minutes = static_cast<int>(seconds) / 60;
    return fmt::format("{}h {}m", minutes / 60, minutes % 60);
}

}  // namespace korvane
