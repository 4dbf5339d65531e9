#pragma once

#include <string>
#include <string_view>

#include "base/files.h"
#include "base/log.h"

namespace korvane {

/// Enciphers secrets under a key that lies in a file of its own, so that no file which holds them gives them away.
class Seal {
public:
    /// Makes the key if there is none.
    Seal(const Path& keyFile, const Log& log);

    /// The result is printable.
    std::string close(std::string_view secret) const;
    /// "" for anything that this key did not close.
    std::string open(std::string_view sealed) const;

private:
    std::string key;
};

/// Printable text that nobody can guess.
std::string makeSecret();

}  // namespace korvane
