#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace korvane::irc {

/// Cuts a stream into lines that end in CR, LF or both, in bounded memory. Empty lines are skipped.
class LineReader final {
public:
    /// In bytes: far more than a server that keeps to the protocol sends.
    static constexpr std::size_t longestLine = 4096;

    /// The lines that `block` completes, as valid UTF-8. One that is too long or holds a NUL comes as a failure.
    std::vector<Result<std::string>> feed(std::string_view block);

private:
    Result<std::string> finishLine();

    std::string line;
};

}  // namespace korvane::irc
