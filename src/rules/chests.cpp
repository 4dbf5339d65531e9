/*
 * Holds the chest tables and answers questions about them: which kind a word names, what opening
 * early costs and what a chest yields in an arena. The numeric value of a ChestKind is the index
 * into both tables, so the enum, the rows of `kinds` and the columns of `yields` must keep one
 * order.
 */
#include "rules/chests.h"

#include <algorithm>

#include "rules/trophies.h"

namespace korvane::rules {
namespace {

// A new kind needs a row in `kinds` and a column in every row of `yields`; entries left out would
// silently be zero.
constexpr std::size_t kindCount = 6;

// The picture numbers skip 3, which is `openedChestPicture`.
constexpr std::array<ChestInfo, kindCount> kinds = {{
    {"normal", 0, "canvasNormal", 14000, 23},
    {"big", 1, "canvasBig", 28000, 72},
    {"magical", 2, "canvasMagical", 42000, 144},
    {"supermagical", 4, "canvasSMagical", 84000, 288},
    {"crownchest", 5, "canvasCrownChest", 0, 0},
    {"freechest", 6, "canvasFree", 0, 0},
}};

// clang-format off
constexpr std::array<std::array<ChestYield, kindCount>, arenaCount> yields = {{
    // normal       big             magical          super magical      crown           free
    {{{4, 15, 21},  {23, 300, 300}, {56, 210, 210},  {138, 1600, 1600}, {20, 140, 160}, {4, 21, 24}}},
    {{{4, 20, 28},  {32, 410, 410}, {76, 290, 290},  {187, 2200, 2200}, {27, 189, 216}, {4, 28, 32}}},
    {{{5, 25, 35},  {40, 510, 510}, {96, 360, 360},  {235, 2800, 2800}, {34, 238, 272}, {5, 35, 40}}},
    {{{6, 30, 42},  {46, 600, 600}, {112, 429, 429}, {276, 3200, 3200}, {40, 280, 320}, {6, 42, 48}}},
    {{{7, 35, 49},  {54, 690, 690}, {129, 480, 480}, {319, 3700, 3700}, {46, 322, 368}, {7, 49, 56}}},
    {{{8, 40, 56},  {61, 780, 780}, {146, 550, 550}, {360, 4200, 4200}, {52, 364, 416}, {8, 56, 64}}},
    {{{9, 45, 63},  {68, 870, 870}, {163, 610, 610}, {401, 4700, 4700}, {58, 406, 464}, {9, 63, 72}}},
    {{{10, 50, 70}, {74, 960, 960}, {180, 670, 670}, {442, 5200, 5200}, {64, 448, 512}, {10, 70, 80}}},
}};
// clang-format on

}  // namespace

const ChestInfo& chestInfo(ChestKind kind) {
    return kinds[static_cast<std::size_t>(kind)];
}

// The match is exact, and the position found is the enum value: "big" is at 1, which is
// ChestKind::Big.
std::optional<ChestKind> parseChestKind(std::string_view word) {
    const auto found = std::ranges::find(kinds, word, &ChestInfo::word);
    if (found == kinds.end()) return std::nullopt;
    return static_cast<ChestKind>(found - kinds.begin());
}

bool isEmptyChestSlot(std::string_view word) {
    return word.empty() || word == "null";
}

std::optional<int> chestSlotIndex(std::string_view slotName) {
    const auto found = std::ranges::find(chestSlotNames, slotName);
    if (found == chestSlotNames.end()) return std::nullopt;
    return static_cast<int>(found - chestSlotNames.begin());
}

int gemPriceToOpen(ChestKind kind, float secondsLeft) {
    constexpr int secondsPerGem = 600;
    const ChestInfo& chest = chestInfo(kind);
    // Crown and free chests have no unlock time, so they cost nothing whatever `secondsLeft` says.
    if (chest.unlockSeconds == 0) return 0;
    // For a normal chest, 14000 seconds cost 23 gems, 1250 cost 2 and 600 cost 1; below 600 the
    // price is the fixed 23.
    return secondsLeft >= secondsPerGem ? static_cast<int>(secondsLeft) / secondsPerGem : chest.fixedGemPrice;
}

// Arena 2 reads row 1, where a big chest gives 32 cards and 410 coins. An arena outside the table
// makes `at` throw, and 0 does too, since it wraps to a huge index.
ChestYield chestYield(ChestKind kind, int arena) {
    return yields.at(static_cast<std::size_t>(arena - 1))[static_cast<std::size_t>(kind)];
}

}  // namespace korvane::rules
