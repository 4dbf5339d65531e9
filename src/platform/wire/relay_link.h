#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/wire/packet_socket.h"

namespace korvane::wire {

/// A client's connection to the relay, which ends when this goes. Nothing blocks.
class RelayLink {
public:
    virtual ~RelayLink() = default;

    /// Only between the events `Opened` and `Closed`; at other times the packet is lost.
    virtual void send(Channel channel, const std::string& packet) = 0;
    /// `Closed` is the last event, and the only one if the relay cannot be reached.
    virtual std::optional<PeerEvent> poll() = 0;
};

/// Starts a new connection each time that it is called: to the relay that it was made for if `relay` is "", and
/// otherwise to the "HOST:PORT" of another relay of the same game.
using RelayDialer = std::function<std::unique_ptr<RelayLink>(std::string_view relay)>;

/// Over UDP. Each link has a thread that keeps it alive through a long frame.
RelayDialer socketDialer(std::string host, std::uint16_t port);

}  // namespace korvane::wire
