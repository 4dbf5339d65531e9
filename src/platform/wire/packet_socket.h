#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/wire/room_messages.h"

namespace korvane::wire {

/// Names a connection among those of one socket. The number of a closed one is used again.
using PeerId = int;

/// Something that happened on a connection.
struct PeerEvent {
    enum class Kind { Opened, Packet, Closed };

    Kind kind = Kind::Packet;
    PeerId peer = 0;
    Channel channel = Channel::Reliable;
    std::string packet;
    std::string address;  ///< Of an opened connection: the other end's IPv4 address, as in "127.0.0.1".
};

/// Connections with a reliable and a lossy channel over one UDP socket (ENet, so IPv4 only). It must be polled
/// several times a second to keep them alive. One thread at a time may use it, apart from `wait`.
class PacketSocket {
public:
    /// Port 0 leaves the choice to the system. A connection beyond `mostPeersOfAddress` from one address is refused
    /// before it takes a slot, with no event.
    static Result<PacketSocket> listen(const std::string& host, std::uint16_t port, std::size_t mostPeers,
                                       std::size_t mostPeersOfAddress);
    /// Blocks while the name is looked up. The connection is peer 0, and its first event tells whether it opened.
    /// It leaves from the address `from` if one is given.
    static Result<PacketSocket> dial(const std::string& host, std::uint16_t port, const std::string& from = {});

    PacketSocket(PacketSocket&&) noexcept;
    /// Says goodbye on every connection.
    ~PacketSocket();

    std::uint16_t port() const;

    /// Returns when a datagram has come, or after `patience`.
    void wait(std::chrono::milliseconds patience) const;
    /// The next event, without waiting. Once none is left, all that was queued has been sent.
    std::optional<PeerEvent> poll();

    void queue(PeerId peer, Channel channel, std::string_view packet);
    void flush();
    /// No event follows.
    void close(PeerId peer);

private:
    struct Host;

    explicit PacketSocket(std::unique_ptr<Host> opened);

    std::unique_ptr<Host> host;
};

}  // namespace korvane::wire
