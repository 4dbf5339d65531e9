/*
 * Text and pattern helpers that the names, parsing and sending code share. They keep no state
 * between calls, and sizes are in bytes.
 */
#include "social/irc/utils.h"

#include <algorithm>
#include <utility>

#include <regex.h>

#include "base/text.h"

namespace korvane::irc::UtilsModule {

int str_length(std::string_view text) {
    return static_cast<int>(text.size());
}

bool str_empty(std::string_view text) {
    return trim(text).empty();
}

// A cut inside a character moves back to its first byte: "aé" has three bytes, so a limit of 2
// gives "a". A negative limit gives an empty text.
std::string str_truncate(std::string_view text, int maxlen) {
    if (std::cmp_less_equal(text.size(), maxlen)) return std::string(text);
    auto end = static_cast<std::size_t>(std::max(maxlen, 0));
    // Continuation bytes are 10xxxxxx.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) --end;
    return std::string(text.substr(0, end));
}

std::string str_remove_prefix(std::string_view text, std::string_view prefix) {
    return std::string(text.starts_with(prefix) ? text.substr(prefix.size()) : text);
}

bool re_matches(Text text, Text pattern, PatternOptions options) {
    // REG_NEWLINE keeps a dot from matching a line break and lets ^ and $ match at one.
    const int lineMode = options == PatternOptions::SingleLine ? 0 : REG_NEWLINE;
    regex_t compiled;
    if (::regcomp(&compiled, pattern.c_str(), REG_EXTENDED | REG_NOSUB | lineMode) != 0) {
        throw std::invalid_argument("not a pattern: " + pattern);
    }
    const bool matches = ::regexec(&compiled, text.c_str(), 0, nullptr, 0) == 0;
    ::regfree(&compiled);
    return matches;
}

}  // namespace korvane::irc::UtilsModule
