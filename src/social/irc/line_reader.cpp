/*
 * Bytes gather in `line` across calls of `feed`, so a line may arrive in several blocks.
 */
#include "social/irc/line_reader.h"

#include <utility>

#include "base/utf16.h"

namespace korvane::irc {

std::vector<Result<std::string>> LineReader::feed(std::string_view block) {
    std::vector<Result<std::string>> lines;
    for (const char byte : block) {
        const bool endsLine = byte == '\r' || byte == '\n';
        if (endsLine && !line.empty()) lines.push_back(finishLine());
        // Growth stops at 4097 bytes, one past the limit. That extra byte lets `finishLine` tell a
        // line that is too long from a full one.
        if (!endsLine && line.size() <= longestLine) line += byte;
    }
    return lines;
}

Result<std::string> LineReader::finishLine() {
    const std::string bytes = std::exchange(line, {});
    if (bytes.size() > longestLine) return Failure{"the line is too long"};
    if (bytes.find('\0') != std::string::npos) return Failure{"the line holds a NUL"};
    return fromUtf16(toUtf16(bytes));
}

}  // namespace korvane::irc
