/*
 * Small helpers for splitting, trimming, replacing and converting text. The number parsers share
 * `parseNumber`, which takes a text only if all of it, apart from white space around it, is one
 * finite number. Failure is an empty optional.
 */
#include "base/text.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <utf8.h>

namespace korvane {
namespace {

template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    text = trim(text);
    // `from_chars` does not accept a leading plus, so "+5" loses it here. "+-5" keeps its plus and
    // is thereby refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // `end` short of `last` means leftovers, as in "12x". For floats, `from_chars` also reads
    // "inf" and "nan", which the last check turns away.
    if (error != std::errc{} || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    while (true) {
        const auto end = text.find(separator);
        // Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty
        // piece.
        pieces.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view whiteSpace = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // The search goes on behind each match and never looks into the replacement, so replacing "a"
    // by "aa" ends. An empty `from` would match forever, so it changes nothing.
    for (auto at = text.find(from); !from.empty() && at != std::string_view::npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string lowerCase(std::string_view text) {
    std::string result(text);
    for (char& letter : result) {
        // Only ASCII letters change, so the bytes of longer UTF-8 characters stay intact.
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    }
    return result;
}

bool isUtf8(std::string_view text) {
    return utf8::is_valid(text.begin(), text.end());
}

std::optional<int> parseInt(std::string_view text) {
    return parseNumber<int>(text);
}

std::optional<std::int64_t> parseInt64(std::string_view text) {
    return parseNumber<std::int64_t>(text);
}

std::optional<float> parseFloat(std::string_view text) {
    return parseNumber<float>(text);
}

std::string floatText(float value) {
    // Negative zero equals 0 too, and so never shows as "-0".
    return value == 0 ? "0" : fmt::format("{:.7G}", value);
}

}  // namespace korvane
