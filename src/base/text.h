#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvane {

/// Keeps empty pieces, so there is always one more piece than separators.
std::vector<std::string> split(std::string_view text, char separator);
std::string_view trim(std::string_view text);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
/// Changes ASCII letters only.
std::string lowerCase(std::string_view text);
bool isUtf8(std::string_view text);

/// These read the whole text, less surrounding white space, as one finite decimal number.
std::optional<int> parseInt(std::string_view text);
std::optional<std::int64_t> parseInt64(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

/// A number as a player reads it: at most seven significant digits, no trailing zeros ("3", "0.25", "1E+13").
std::string floatText(float value);

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

/// A hash map that is searched by `string_view` without making a string.
template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

}  // namespace korvane
