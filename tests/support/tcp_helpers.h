#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/log.h"

namespace korvane {

/// Asks again and again until `condition` holds. The limit only ends a test that has already failed.
inline bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

/// Keeps what any thread writes to `log`.
class RecordedLog final {
public:
    int count(std::string_view part) const {
        const std::scoped_lock lock(mutex);
        return static_cast<int>(
            std::ranges::count_if(lines, [&](const auto& line) { return line.find(part) != line.npos; }));
    }
    bool has(std::string_view part) const { return count(part) > 0; }

private:
    mutable std::mutex mutex;
    std::vector<std::string> lines;

public:
    const Log log{"test", [this](Log::Level, std::string_view line) {
                      const std::scoped_lock lock(mutex);
                      lines.emplace_back(line);
                  }};
};

/// The far end of one connection at a time, byte by byte in the test's hands: for what no real server would do.
class ScriptedPeer final {
public:
    ScriptedPeer() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), size);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~ScriptedPeer() {
        hangUp();
        ::close(listener);
    }

    /// Until this is called, connections are refused. With one connection waiting unaccepted, others get no answer.
    void listen() const { ::listen(listener, 0); }
    void accept() {
        hangUp();
        connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    }
    /// The same, for a caller that only comes while `meanwhile` runs.
    void accept(const std::function<void()>& meanwhile) {
        eventually([&] {
            meanwhile();
            pollfd caller{.fd = listener, .events = POLLIN};
            return ::poll(&caller, 1, 0) == 1;
        });
        accept();
    }
    void hangUp() {
        if (connection >= 0) ::close(connection);
        connection = -1;
    }
    void write(std::string_view bytes) const { ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    /// All that arrives until it ends in `ending`. `meanwhile` is called while waiting.
    std::string readUntil(
        std::string_view ending, const std::function<void()>& meanwhile = [] {}) const {
        std::string bytes;
        eventually([&] {
            meanwhile();
            for (char byte = 0; ::recv(connection, &byte, 1, MSG_DONTWAIT) == 1;) bytes += byte;
            return bytes.ends_with(ending);
        });
        return bytes;
    }

    int port = 0;

private:
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int connection = -1;
};

}  // namespace korvane
