/*
 * Converts text between UTF-8 and UTF-16 with the utf8 library, handling broken bytes and a cut
 * surrogate pair around its calls.
 */
#include "base/utf16.h"

#include <iterator>

#include <utf8.h>

namespace korvane {

std::u16string toUtf16(std::string_view text) {
    std::u16string units;
    for (auto rest = text.begin(); rest != text.end();) {
        const auto invalid = utf8::find_invalid(rest, text.end());
        utf8::utf8to16(rest, invalid, std::back_inserter(units));
        if (invalid == text.end()) break;
        units += u'\uFFFD';
        // Skips one byte, so good text right after a bad byte survives: "a", 0xFF, "b" becomes
        // "a", U+FFFD, "b".
        rest = invalid + 1;
    }
    return units;
}

std::string fromUtf16(std::u16string_view units) {
    constexpr char16_t surrogateMask = 0xFC00;
    constexpr char16_t firstHalf = 0xD800;
    // 0xD83D & 0xFC00 is 0xD800, so that unit goes.
    if (!units.empty() && (units.back() & surrogateMask) == firstHalf) units.remove_suffix(1);
    std::string text;
    utf8::utf16to8(units.begin(), units.end(), std::back_inserter(text));
    return text;
}

}  // namespace korvane
