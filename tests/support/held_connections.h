#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace korvane {

/// Raises this process's limit on open descriptors as far as it may go, and returns it.
inline rlim_t allowAllOpenFiles() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    return files.rlim_cur;
}

/// TCP connections from one loopback address that stay open until this goes, as a client that never finishes its
/// request leaves them. Nothing here waits on the server: it may have stopped accepting.
class HeldConnections {
public:
    explicit HeldConnections(std::string from) : from(std::move(from)) {}
    ~HeldConnections() {
        for (const int socket : sockets) ::close(socket);
    }
    HeldConnections(const HeldConnections&) = delete;
    HeldConnections& operator=(const HeldConnections&) = delete;

    /// Starts `count` connections to that port of 127.0.0.1.
    void open(int count, std::uint16_t port) {
        sockaddr_in source{.sin_family = AF_INET};
        sockaddr_in target{.sin_family = AF_INET, .sin_port = htons(port)};
        inet_pton(AF_INET, from.c_str(), &source.sin_addr);
        inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
        for (int made = 0; made < count; ++made) {
            const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (socket < 0) throw std::runtime_error("out of descriptors");
            sockets.push_back(socket);
            ::bind(socket, reinterpret_cast<const sockaddr*>(&source), sizeof source);
            ::connect(socket, reinterpret_cast<const sockaddr*>(&target), sizeof target);
        }
    }

    /// To each connection that is open by the deadline. Returns how many took it.
    int send(std::string_view bytes, std::chrono::steady_clock::time_point deadline) {
        std::vector<pollfd> waiting;
        for (const int socket : sockets) waiting.push_back({socket, POLLOUT, 0});
        int took = 0;
        while (!waiting.empty() && std::chrono::steady_clock::now() < deadline) {
            ::poll(waiting.data(), waiting.size(), 10);
            std::erase_if(waiting, [&](const pollfd& one) {
                if (one.revents == 0) return false;
                took += (one.revents & POLLOUT) != 0 && ::send(one.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0;
                return true;
            });
        }
        return took;
    }

    /// How many of them have something to read, or have been closed, by the deadline.
    int answered(std::chrono::steady_clock::time_point deadline) const {
        std::vector<pollfd> waiting;
        for (const int socket : sockets) waiting.push_back({socket, POLLIN, 0});
        int count = 0;
        while (!waiting.empty() && std::chrono::steady_clock::now() < deadline) {
            ::poll(waiting.data(), waiting.size(), 10);
            count += static_cast<int>(std::erase_if(waiting, [](const pollfd& one) { return one.revents != 0; }));
        }
        return count;
    }

private:
    std::string from;
    std::vector<int> sockets;
};

}  // namespace korvane
