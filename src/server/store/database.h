#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/files.h"
#include "server/store/sql.h"

namespace korvane::server {

class Connection;

/// Where all of the server's state lives. Any thread may use it, and several servers may share one.
class Database {
public:
    /// Opens the PostgreSQL at `url`, or with no URL an SQLite file in `dataFolder`, and brings its tables up to date.
    /// Throws if it cannot.
    Database(const Path& dataFolder, const std::string& url);
    ~Database();

    /// Whether other servers may share it: PostgreSQL's URL, or "" for this server's own SQLite file.
    const std::string& sharedUrl() const { return url; }

    /// Runs `work` as one transaction, as if nothing else ran meanwhile, and returns once that is on disk.
    /// An exception undoes it. `work` may be run more than once, so it changes nothing but the database.
    template <class Work>
    auto transact(Work work) {
        using Value = std::invoke_result_t<Work, Sql&>;
        if constexpr (std::is_void_v<Value>) {
            run(work);
        } else {
            std::optional<Value> value;
            run([&](Sql& sql) { value.emplace(work(sql)); });
            return std::move(*value);
        }
    }

private:
    class Loan;

    void run(const std::function<void(Sql&)>& work);

    const std::string url;
    std::mutex mutex;
    std::condition_variable returned;
    std::vector<std::unique_ptr<Connection>> idle;
};

}  // namespace korvane::server
