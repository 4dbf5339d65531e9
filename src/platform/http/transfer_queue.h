#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/result.h"

namespace korvane {

/// The error of a transfer that the server has refused with that status.
std::string statusError(long status);

/// One exchange with a web server.
struct Transfer {
    std::string url;
    std::optional<std::string> body;  ///< Posted as a form; without one this is a download.
    std::vector<std::string> headers;
    std::chrono::milliseconds timeOut{};

    std::atomic<float> progress = 0;
    std::atomic<bool> finished = false;
    Result<std::string> reply;  ///< Belongs to the queue's thread until `finished`, as does `status`.
    long status = 0;            ///< The server's, or 0 when the transfer did not reach it.
};

/// Carries out transfers one after the other, on a thread of its own.
class TransferQueue {
public:
    TransferQueue();
    /// Abandons what is left.
    ~TransferQueue();

    void add(std::shared_ptr<Transfer> transfer);
    bool idle() const;
    void waitUntilIdle(std::chrono::milliseconds patience);

private:
    class Connection;

    void work();

    std::unique_ptr<Connection> connection;
    mutable std::mutex lock;
    std::condition_variable changed;
    std::deque<std::shared_ptr<Transfer>> waiting;  ///< The first is under way.
    bool stopping = false;
    std::thread worker;
};

}  // namespace korvane
