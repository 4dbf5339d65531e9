#pragma once

#include <atomic>
#include <csignal>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/text.h"
#include "platform/http/http.h"

namespace korvane {

/// Stands between a client and its server for as long as it lives, counts the posts, and does one thing to one of them.
class FaultyProxy {
public:
    enum class Fault {
        none,
        killBefore,  ///< This process dies as the post arrives, before the server has it.
        killAfter,   ///< It dies once the server has answered, before the client has the answer.
        refuse,      ///< The post is answered with the refusal's status, and the server never sees it.
        drop,        ///< The server has it, and the client's connection is then cut.
    };
    /// The fault for each post, by its number from 1 and its address. The proxy's threads call it.
    using Rule = std::function<Fault(int post, const std::string& address)>;

    /// `at` counts from 1.
    FaultyProxy(Http& http, Fault fault = Fault::none, int at = 0)
        : FaultyProxy(http, [fault, at](int post, const std::string&) { return post == at ? fault : Fault::none; }) {}
    FaultyProxy(Http& http, Rule rule, long refusal = 503)
        : http(&http), real(http.server()), rule(std::move(rule)), refusal(refusal) {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), size);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        ::listen(listener, 8);
        acceptor = std::thread([this] { acceptAll(); });
        ServerAddress through = real;
        through.host = "127.0.0.1";
        through.httpPort = ntohs(address.sin_port);
        http.setServer(through);
    }
    ~FaultyProxy() {
        if (http) http->setServer(real);
        stopping = true;
        ::shutdown(listener, SHUT_RDWR);
        acceptor.join();
        {
            const std::scoped_lock lock(mutex);
            for (const int connection : connections) ::shutdown(connection, SHUT_RDWR);
        }
        for (std::thread& worker : workers) worker.join();
        ::close(listener);
    }
    FaultyProxy(const FaultyProxy&) = delete;
    FaultyProxy& operator=(const FaultyProxy&) = delete;

    /// For a client that ends while this lives.
    void clientEnded() { http = nullptr; }

    /// The address of each post so far.
    std::vector<std::string> paths() const {
        const std::scoped_lock lock(mutex);
        return posted;
    }

private:
    void acceptAll() {
        for (;;) {
            const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0 || stopping) return;
            const std::scoped_lock lock(mutex);
            connections.push_back(connection);
            workers.emplace_back([this, connection] { serve(connection); });
        }
    }

    void serve(int connection) {
        while (const auto request = readMessage(connection)) {
            Fault now = Fault::none;
            if (request->starts_with("POST ")) {
                const std::string address = request->substr(5, request->find(' ', 5) - 5);
                int number = 0;
                {
                    const std::scoped_lock lock(mutex);
                    posted.push_back(address);
                    number = static_cast<int>(posted.size());
                }
                now = rule(number, address);
            }
            if (now == Fault::killBefore) std::raise(SIGKILL);
            if (now == Fault::refuse) {
                send(connection, "HTTP/1.1 " + std::to_string(refusal) + " Refused\r\nContent-Length: 0\r\n\r\n");
                continue;
            }
            const std::string reply = forward(*request);
            if (now == Fault::killAfter) std::raise(SIGKILL);
            if (now == Fault::drop) break;
            send(connection, reply);
        }
        const std::scoped_lock lock(mutex);
        connections.remove(connection);
        ::close(connection);
    }

    std::string forward(const std::string& request) const {
        const int upstream = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(real.httpPort), .sin_addr = {}};
        ::inet_pton(AF_INET, real.host == "localhost" ? "127.0.0.1" : real.host.c_str(), &address.sin_addr);
        std::string reply = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n";
        if (::connect(upstream, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            send(upstream, request);
            if (auto answer = readMessage(upstream)) reply = std::move(*answer);
        }
        ::close(upstream);
        return reply;
    }

    /// A whole request or response, whose length its header gives.
    static std::optional<std::string> readMessage(int connection) {
        std::string bytes;
        std::size_t headerEnd = std::string::npos;
        std::size_t length = 0;
        char block[8192];
        while (headerEnd == std::string::npos || bytes.size() < headerEnd + length) {
            const ssize_t got = ::recv(connection, block, sizeof block, 0);
            if (got <= 0) return std::nullopt;
            bytes.append(block, static_cast<std::size_t>(got));
            if (headerEnd != std::string::npos) continue;
            const std::size_t blank = bytes.find("\r\n\r\n");
            if (blank == std::string::npos) continue;
            headerEnd = blank + 4;
            const std::string header = lowerCase(bytes.substr(0, blank));
            if (const std::size_t field = header.find("content-length:"); field != std::string::npos) {
                const std::size_t start = field + std::string_view("content-length:").size();
                length = static_cast<std::size_t>(
                    parseInt(trim(header.substr(start, header.find('\r', start) - start))).value_or(0));
            }
        }
        return bytes;
    }

    static void send(int connection, std::string_view bytes) {
        ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }

    Http* http;
    const ServerAddress real;
    const Rule rule;
    const long refusal;
    std::atomic<bool> stopping = false;
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    std::thread acceptor;
    mutable std::mutex mutex;
    std::vector<std::string> posted;
    std::list<int> connections;
    std::list<std::thread> workers;
};

}  // namespace korvane
