#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "base/log.h"
#include "server/store/database.h"

namespace korvane::server {

/// Short notes from any server of one database to all of them, itself included, each on a topic. PostgreSQL carries
/// them (LISTEN and NOTIFY); with SQLite, which one server alone opens, they go straight to the listeners. A note
/// wakes its listeners up: one that is lost while the line to the database is down must cost no more than a delay,
/// so each listener also looks for itself now and then.
class Notices final {
public:
    using Listener = std::function<void(std::string_view payload)>;

    Notices(Database& database, Log log);
    ~Notices();
    Notices(const Notices&) = delete;
    Notices& operator=(const Notices&) = delete;

    /// The listener is called on a thread of the notices, or on the publisher's with SQLite. Any thread may call this.
    void listen(std::string topic, Listener listener);
    /// Any thread may call this. A failure of the database is logged, and the note lost.
    void publish(std::string_view topic, std::string_view payload);
    /// No listener hears anything after this.
    void silence();

private:
    void hear(const std::stop_token& stop);
    void deliver(std::string_view note);

    Database& database;
    Log log;
    std::string channel;  ///< PostgreSQL's, of this schema's servers.
    std::mutex mutex;
    std::map<std::string, Listener, std::less<>> listeners;
    std::jthread thread;
};

}  // namespace korvane::server
