#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "base/log.h"
#include "platform/wire/packet_socket.h"
#include "server/relay/relay.h"

namespace korvane::server {

/// The relay on a UDP port, served by one thread for as long as this lives.
class RelayServer final : private Relay::Connections {
public:
    /// Throws if it cannot listen. `onMatch` is called on the relay's thread, and holds up every room meanwhile.
    /// The relay is in `lobby`, if there is one, once that knows its address.
    RelayServer(const std::string& host, std::uint16_t port, const Log& log, MatchListener onMatch,
                Lobby* lobby = nullptr);

    std::uint16_t port() const { return socket.port(); }
    /// Any thread may call this: a room waits in the lobby at another relay.
    void wakeUp() { awake = true; }

private:
    void serve(const std::stop_token& stop);
    void send(wire::PeerId peer, wire::Channel channel, std::string_view packet) override;
    void close(wire::PeerId peer) override;

    wire::PacketSocket socket;
    Relay relay;
    std::atomic<bool> awake = false;
    std::jthread thread;
};

}  // namespace korvane::server
