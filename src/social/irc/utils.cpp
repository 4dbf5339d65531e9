#include "social/irc/utils.h"

#include <regex.h>

#include "base/text.h"
#include "base/utf16.h"

namespace korvane::irc::UtilsModule {

int str_length(std::string_view text) {
    return static_cast<int>(toUtf16(text).size());
}

bool str_empty(std::string_view text) {
    return trim(text).empty();
}

std::string str_truncate(std::string_view text, int maxlen) {
    return fromUtf16(toUtf16(text).substr(0, static_cast<std::size_t>(maxlen)));
}

std::string str_remove_prefix(std::string_view text, std::string_view prefix) {
    return std::string(text.starts_with(prefix) ? text.substr(prefix.size()) : text);
}

bool re_matches(Text text, Text pattern, PatternOptions options) {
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
