/*
 * Runs the relay on a thread of its own: each turn moves the relay's clock and handles at most one
 * socket event, and the relay answers through send() and close() on that same thread.
 */
#include "server/relay/relay_server.h"

#include <stdexcept>

#include "server/limits.h"

namespace korvane::server {

namespace {

constexpr std::chrono::milliseconds idleWait{20};

wire::PacketSocket listenOrThrow(const std::string& host, std::uint16_t port) {
    auto socket = wire::PacketSocket::listen(host, port, limits::relayPeers, limits::relayPeersPerAddress);
    if (!socket) throw std::runtime_error(socket.error());
    return std::move(*socket);
}

}  // namespace

// The thread is the last member, so it starts once the socket and the relay exist and is joined
// before they go.
RelayServer::RelayServer(const std::string& host, std::uint16_t port, const Log& log, MatchListener onMatch,
                         Lobby* lobby)
    : socket(listenOrThrow(host, port)),
      relay(*this, log, std::move(onMatch), lobby),
      thread([this](const std::stop_token& stop) { serve(stop); }) {}

void RelayServer::serve(const std::stop_token& stop) {
    const auto start = std::chrono::steady_clock::now();
    while (!stop.stop_requested()) {
        // Cleared before the call, so a wake-up that comes meanwhile is kept for the next turn.
        if (awake.exchange(false)) relay.wakeUp();
        relay.advanceTo(std::chrono::steady_clock::now() - start);
        if (const auto event = socket.poll()) {
            relay.handle(*event);
        } else {
            socket.wait(idleWait);
        }
    }
}

void RelayServer::send(wire::PeerId peer, wire::Channel channel, std::string_view packet) {
    socket.queue(peer, channel, packet);
}

void RelayServer::close(wire::PeerId peer) {
    socket.close(peer);
}

}  // namespace korvane::server
