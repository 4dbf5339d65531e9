#pragma once

#include <map>
#include <string>

#include "base/files.h"
#include "base/log.h"

namespace korvane::server {

/// The match server's accounts, in a file of one "NAME HASH" a line. Failures are in words for the player.
class MatchAccounts final {
public:
    MatchAccounts(Path file, Log log);

    Result<> add(const std::string& name, const std::string& password);
    Result<> verify(const std::string& name, const std::string& password) const;

private:
    Result<> save() const;

    Path file;
    Log log;
    std::map<std::string, std::string> hashes;
};

}  // namespace korvane::server
