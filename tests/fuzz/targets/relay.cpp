#include "server/relay/relay.h"

#include <set>

#include "fuzz/targets.h"
#include "platform/wire/room_events.h"

namespace korvane::fuzz {
namespace {

using Kind = wire::PeerEvent::Kind;

/// A new relay and its clients. An input is a series of steps: a peer, a deed, and for a packet its block.
class Clients final : private server::Relay::Connections {
public:
    void play(Choices choices) {
        constexpr int peers = 6;
        while (!choices.ended()) {
            const wire::PeerId peer = choices.byte() % peers;
            if (open.insert(peer).second) relay.handle({Kind::Opened, peer});
            switch (choices.byte() % 4) {
                case 0: say(peer, wire::Channel::Reliable, choices.block()); break;
                case 1: say(peer, wire::Channel::Lossy, choices.block()); break;
                case 2: hangUp(peer); break;
                default: relay.advanceTo(now += std::chrono::seconds(choices.byte()) / 4.0);
            }
        }
    }

private:
    void say(wire::PeerId peer, wire::Channel channel, const std::string& packet) {
        relay.handle({Kind::Packet, peer, channel, packet});
        // The relay passes these on unread, for the other clients to parse.
        static_cast<void>(wire::parseEvents(packet));
        static_cast<void>(wire::parseUpdates(packet));
    }
    void hangUp(wire::PeerId peer) {
        open.erase(peer);
        relay.handle({Kind::Closed, peer});
    }

    void send(wire::PeerId peer, wire::Channel, std::string_view packet) override {
        require(open.contains(peer), "the relay writes only to open connections");
        require(static_cast<bool>(wire::parseRelayMessage(packet)), "clients can read what the relay writes");
    }
    void close(wire::PeerId peer) override { open.erase(peer); }

    std::set<wire::PeerId> open;
    server::Relay::Seconds now{};
    server::Relay relay{*this, Log("relay", [](Log::Level, std::string_view) {}), [](const auto&, const auto&) {}};
};

}  // namespace

Target relay() {
    return [](std::string_view input) { Clients().play(Choices(input)); };
}

}  // namespace korvane::fuzz
