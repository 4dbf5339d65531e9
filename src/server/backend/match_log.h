#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/log.h"
#include "server/store/database.h"

namespace korvane::server {

/// Keeps each device's last opponent in the database. A thread of its own does the writing, so that the relay's
/// other rooms never wait for a disk.
class MatchLog final {
public:
    MatchLog(Database& database, Log log);

    /// The credentials are as the two devices sent them. Any thread may call this.
    void matched(std::string_view deviceCredential, std::string_view otherDeviceCredential);
    /// Returns once every match reported so far is in the database.
    void flush();

    /// True once for a match, and only if `opponent` is the device that `device` was last matched with.
    static bool claim(Sql& sql, std::string_view device, std::string_view opponent);

private:
    void writeUntil(const std::stop_token& stop);

    Database& database;
    const Log log;
    std::mutex writing;  ///< Held while a batch is between `pending` and the database.
    std::mutex mutex;
    std::condition_variable_any reported;
    std::vector<std::pair<std::string, std::string>> pending;
    std::jthread writer;
};

}  // namespace korvane::server
