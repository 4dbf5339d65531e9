#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/files.h"
#include "base/log.h"

namespace korvane::server {

/// The match server's accounts. Failures are in words for the player.
class MatchAccounts final {
public:
    /// Where the password hashes are kept. Any thread may call them; a failure to store is thrown.
    struct Store {
        std::function<std::optional<std::string>(const std::string& name)> hashOf;
        /// False if the name is taken.
        std::function<bool(const std::string& name, const std::string& hash)> add;
    };

    /// In a file of one "NAME HASH" a line, for a server that shares its accounts with none.
    static Store fileAt(Path file);

    MatchAccounts(Store store, Log log);

    Result<> add(const std::string& name, const std::string& password);
    Result<> verify(const std::string& name, const std::string& password) const;

private:
    Store store;
    Log log;
};

}  // namespace korvane::server
