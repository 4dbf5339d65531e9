#pragma once

#include "base/files.h"
#include "platform/wire/server_address.h"

namespace korvane::server {

/// Holds a data folder for one server at a time. The lock is on the file `server.lock` in it, which also says which
/// process holds it and where that serves, for whoever finds the folder held. The system lets go of it with the
/// process, however that ends.
class FolderLock {
public:
    /// Throws, naming the process that holds the folder, if another server does.
    explicit FolderLock(const Path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Writes where this server serves, once it listens.
    void announce(const ServerAddress& address) const;

private:
    void describe(const std::string& text) const;

    int descriptor = -1;
};

}  // namespace korvane::server
