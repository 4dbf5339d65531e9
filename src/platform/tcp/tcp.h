#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace korvane {

/// The most that one read hands over.
inline constexpr std::size_t tcpBlockSize = 8192;

/// One outgoing connection. One thread connects and reads; any other may write, and may `close` to release that thread.
class TcpSocket final {
public:
    /// `bufferSize` sets the system's send and receive buffers, in bytes.
    explicit TcpSocket(std::optional<int> bufferSize = {});
    ~TcpSocket();

    /// Blocks. Once it has succeeded, every write leaves at once.
    Result<> connect(const std::string& host, int port);
    /// Blocks until something arrives. Nothing means that the connection has ended.
    std::optional<std::string> read();
    /// Never waits: a peer so far behind that the system takes no more has lost the connection.
    Result<> write(std::string_view bytes);
    /// Ends the connection, or the attempt, for good.
    void close();

private:
    struct State;
    std::shared_ptr<State> state;
};

/// Accepts connections and serves them all on one thread of its own.
class TcpServer final {
public:
    /// Never used again for a later connection.
    using PeerId = std::uint64_t;

    struct Events {
        std::function<void(PeerId, std::string_view block)> received;
        std::function<void(PeerId)> left;
    };

    /// Port 0 lets the system choose. Throws `std::runtime_error` if it cannot listen.
    TcpServer(const std::string& address, std::uint16_t port);
    /// No event runs once this returns.
    ~TcpServer();

    std::uint16_t port() const;
    void start(Events events);

    /// These three are for the server's own thread: call them from an event or a delayed task.
    void send(PeerId peer, std::string_view bytes);
    /// The peer's IP address; "" for one that has gone.
    std::string addressOf(PeerId peer) const;
    void after(std::chrono::milliseconds delay, std::function<void()> task);

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace korvane
