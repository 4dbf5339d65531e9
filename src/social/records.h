#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

/// The backend's lists end each record with a dot and part its fields with commas. Fields come trimmed; a record with
/// fewer than `fieldCount` of them, or with no dot after it, is skipped.
std::vector<std::vector<std::string>> parseRecords(std::string_view reply, std::size_t fieldCount);

/// A lookup of players answers the other way round: commas part its records, one for each of the `asked`, and dots
/// their fields.
std::vector<std::vector<std::string>> parseLookup(std::string_view reply, std::size_t asked);

}  // namespace korvane
