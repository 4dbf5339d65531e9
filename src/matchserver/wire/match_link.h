#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/log.h"
#include "base/result.h"

namespace korvane {
class TcpSocket;
}

namespace korvane::wire {

/// The client's connection to the match server. A worker connects and reads; every public call is for the owner's
/// thread, and none waits for the network.
class MatchLink final {
public:
    explicit MatchLink(Log log);
    ~MatchLink();

    /// Starts an attempt, unless one is under way or has succeeded. A failed attempt is not repeated.
    void connect(const std::string& host, int port);
    /// True from the start of an attempt until it fails or the connection is lost.
    bool isConnected() const { return connected; }
    /// Whether there is a stream to write to.
    bool isUp() const { return up; }

    /// Says whether the packet was written.
    bool send(std::string_view packet);
    /// Hands over the blocks received so far, in order. A packet that the stream split over several reads is handed
    /// over once it is whole: a block that holds a packet's number but is too short for its fields waits for what
    /// follows. One that `handle` finds too short otherwise is logged and dropped.
    void deliver(const std::function<void(std::string_view block)>& handle);

private:
    void ConnectCallback(const Result<>& result);
    /// Says whether to read on.
    bool OnReceive(std::optional<std::string> block);
    void stop();

    Log log;
    std::unique_ptr<TcpSocket> PlayerSocket;  ///< Replaced only while there is no worker.
    std::atomic<bool> connected = false;
    std::atomic<bool> up = false;

    std::mutex receivedMutex;
    std::vector<std::string> received;
    std::string unfinished;  ///< The owner's: the start of a packet whose end has not arrived.

    std::jthread worker;
};

}  // namespace korvane::wire
