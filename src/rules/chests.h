#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace korvane::rules {

/// In the order of a slot's opening canvases.
enum class ChestKind { Normal, Big, Magical, SuperMagical, Crown, Free };

struct ChestInfo {
    std::string_view word;    ///< As records and saves name the kind.
    int picture = 0;          ///< Among a slot's chest pictures.
    std::string_view canvas;  ///< The name of its opening canvas.
    int unlockSeconds = 0;    ///< 0 for a chest that opens at once.
    int fixedGemPrice = 0;
};

constexpr int openedChestPicture = 3;
constexpr int freeChestSeconds = 14000;
constexpr int crownsPerCrownChest = 10;
constexpr std::array<std::string_view, 4> chestSlotNames = {"chestUnlockA", "chestUnlockB", "chestUnlockC",
                                                            "chestUnlockD"};

const ChestInfo& chestInfo(ChestKind kind);
std::optional<ChestKind> parseChestKind(std::string_view word);
/// A slot reads "" until a chest is put in, and "null" once that is opened.
bool isEmptyChestSlot(std::string_view word);
std::optional<int> chestSlotIndex(std::string_view slotName);

/// One gem for every whole ten minutes left, but the kind's fixed price in the last ten.
int gemPriceToOpen(ChestKind kind, float secondsLeft);

/// What a chest holds in one arena.
struct ChestYield {
    int cards = 0;
    int fewestCoins = 0;
    int mostCoins = 0;
};

/// `arena` is from 1 to `arenaCount`.
ChestYield chestYield(ChestKind kind, int arena);

}  // namespace korvane::rules
