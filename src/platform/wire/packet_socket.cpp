#include "platform/wire/packet_socket.h"

#include <array>
#include <span>

#include <enet/enet.h>
#include <fmt/format.h>

namespace korvane::wire {

namespace {

constexpr std::size_t channelCount = 2;
constexpr enet_uint32 silenceMilliseconds = std::chrono::milliseconds(longestSilence).count();
/// ENet looks at this when it is about to try again, so an unanswered call ends after four tries and 7.5 seconds.
constexpr enet_uint32 dialMilliseconds = 4000;
constexpr enet_uint32 silenceCheckMilliseconds = 100;
/// Of one peer's packets that have come and wait for an earlier one.
constexpr std::size_t mostWaitingBytes = 1 << 20;
/// Asked of the system, so that a moment's stall of a busy relay loses no datagrams.
constexpr int receiveBufferBytes = 4 << 20;

Result<ENetAddress> resolve(const std::string& host, std::uint16_t port) {
    ENetAddress address{ENET_HOST_ANY, port};
    if (enet_address_set_host(&address, host.c_str()) != 0) return Failure{fmt::format("cannot find {}", host)};
    return address;
}

void settle(ENetPeer& peer) {
    // `Host::findSilent` ends a connection on time; ENet's own limit depends on the round trip.
    enet_peer_timeout(&peer, 0, 2 * silenceMilliseconds, 2 * silenceMilliseconds);
    // ENet would take jitter for congestion, and discard lossy packets unsent.
    peer.packetThrottleDeceleration = 0;
}

}  // namespace

struct PacketSocket::Host {
    Host(const ENetAddress* address, std::size_t mostPeers) {
        if (enet_initialize() == 0) enet = enet_host_create(address, mostPeers, channelCount, 0, 0);
        if (!enet) return;
        enet->maximumPacketSize = longestPacket;
        enet->maximumWaitingData = mostWaitingBytes;
    }
    Host(const Host&) = delete;
    ~Host() {
        if (!enet) return;
        enet_host_flush(enet);
        for (ENetPeer& peer : peers()) enet_peer_disconnect_now(&peer, 0);
        enet_host_destroy(enet);
    }

    std::span<ENetPeer> peers() const { return {enet->peers, enet->peerCount}; }

    /// A live peer answers the pings that ENet sends twice a second.
    ENetPeer* findSilent() {
        if (enet->serviceTime - lastSilenceCheck < silenceCheckMilliseconds) return nullptr;
        for (ENetPeer& peer : peers()) {
            const bool open = peer.state == ENET_PEER_STATE_CONNECTED && peer.lastReceiveTime != 0;
            if (open && enet->serviceTime - peer.lastReceiveTime >= silenceMilliseconds) return &peer;
        }
        lastSilenceCheck = enet->serviceTime;
        return nullptr;
    }

    ENetHost* enet = nullptr;
    enet_uint32 lastSilenceCheck = 0;
};

PacketSocket::PacketSocket(std::unique_ptr<Host> opened) : host(std::move(opened)) {}
PacketSocket::PacketSocket(PacketSocket&&) noexcept = default;
PacketSocket::~PacketSocket() = default;

Result<PacketSocket> PacketSocket::listen(const std::string& host, std::uint16_t port, std::size_t mostPeers,
                                          std::size_t mostPeersOfAddress) {
    const auto address = resolve(host, port);
    if (!address) return Failure{address.error()};
    auto opened = std::make_unique<Host>(&*address, mostPeers);
    if (!opened->enet) return Failure{fmt::format("cannot listen on UDP {}:{}", host, port)};
    opened->enet->duplicatePeers = mostPeersOfAddress;
    enet_socket_set_option(opened->enet->socket, ENET_SOCKOPT_RCVBUF, receiveBufferBytes);
    return PacketSocket(std::move(opened));
}

Result<PacketSocket> PacketSocket::dial(const std::string& host, std::uint16_t port, const std::string& from) {
    const auto address = resolve(host, port);
    if (!address) return Failure{address.error()};
    std::optional<ENetAddress> source;
    if (!from.empty()) {
        const auto found = resolve(from, 0);
        if (!found) return Failure{found.error()};
        source = *found;
    }
    auto opened = std::make_unique<Host>(source ? &*source : nullptr, 1);
    ENetPeer* peer = opened->enet ? enet_host_connect(opened->enet, &*address, channelCount, 0) : nullptr;
    if (!peer) return Failure{"cannot open a UDP socket"};
    enet_peer_timeout(peer, 0, dialMilliseconds, dialMilliseconds);
    return PacketSocket(std::move(opened));
}

std::uint16_t PacketSocket::port() const {
    return host->enet->address.port;
}

void PacketSocket::wait(std::chrono::milliseconds patience) const {
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE | ENET_SOCKET_WAIT_INTERRUPT;
    enet_socket_wait(host->enet->socket, &condition, static_cast<enet_uint32>(patience.count()));
}

std::optional<PeerEvent> PacketSocket::poll() {
    ENetEvent event{};
    if (enet_host_service(host->enet, &event, 0) <= 0) {
        ENetPeer* silent = host->findSilent();
        if (!silent) return std::nullopt;
        enet_peer_disconnect_now(silent, 0);
        return PeerEvent{PeerEvent::Kind::Closed, silent->incomingPeerID};
    }

    const PeerId peer = event.peer->incomingPeerID;
    if (event.type == ENET_EVENT_TYPE_DISCONNECT) return PeerEvent{PeerEvent::Kind::Closed, peer};
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
        settle(*event.peer);
        std::array<char, 16> address{};
        enet_address_get_host_ip(&event.peer->address, address.data(), address.size());
        return PeerEvent{PeerEvent::Kind::Opened, peer, Channel::Reliable, {}, address.data()};
    }
    std::string packet(event.packet->data, event.packet->data + event.packet->dataLength);
    enet_packet_destroy(event.packet);
    return PeerEvent{PeerEvent::Kind::Packet, peer, static_cast<Channel>(event.channelID), std::move(packet)};
}

void PacketSocket::queue(PeerId peer, Channel channel, std::string_view packet) {
    const auto flag = channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    ENetPacket* made = enet_packet_create(packet.data(), packet.size(), flag);
    if (made && enet_peer_send(&host->peers()[peer], static_cast<enet_uint8>(channel), made) != 0) {
        enet_packet_destroy(made);
    }
}

void PacketSocket::flush() {
    enet_host_flush(host->enet);
}

void PacketSocket::close(PeerId peer) {
    enet_peer_disconnect_now(&host->peers()[peer], 0);
}

}  // namespace korvane::wire
