/*
 * Runs a relay against simulated lines, with no socket and no real time. What a link sends waits
 * in its connection's outbox until advance() launches it; launch() sets an arrival time, and
 * carry() lands what is due, in the relay on the way up and in the link's inbox on the way down.
 * The relay answers through send() and close(), which launch too. All chance comes from one seeded
 * generator, so the order of launches matters to a repeatable run.
 */
#include "server/relay/simulated_network.h"

#include <algorithm>

namespace korvane::server {

using wire::Channel;
using wire::PeerEvent;

namespace {

/// Of IP, UDP and ENet on every datagram. An acknowledgement is a datagram of just this size.
constexpr std::size_t headerBytes = 40;
/// How much longer than a round trip a sender waits for an acknowledgement.
constexpr Relay::Seconds resendMargin{0.02};

}  // namespace

/// The packets that are on their way to one end.
struct SimulatedNetwork::Direction {
    struct Flight {
        Seconds arrival;
        PeerEvent event;
    };

    /// Only the first of a channel can land, so a late packet holds up those behind it.
    std::optional<PeerEvent> land(Seconds time) {
        // Gives one event per call, reliable ones first; carry() repeats the call until nothing is
        // due.
        for (auto* flights : {&reliable, &lossy}) {
            if (flights->empty() || flights->front().arrival > time) continue;
            PeerEvent event = std::move(flights->front().event);
            flights->pop_front();
            return event;
        }
        return std::nullopt;
    }

    const Line& line;
    std::size_t& bytesForth;
    std::size_t& bytesBack;
    std::deque<Flight> reliable;
    std::deque<Flight> lossy;
};

// `up` and `down` take the two byte counters in opposite order, so that an acknowledgement is
// charged to the other direction.
struct SimulatedNetwork::Connection {
    Connection(wire::PeerId peer, Line& line, Seconds now)
        : peer(peer),
          address(line.address),
          up{line, line.bytesSent, line.bytesReceived},
          down{line, line.bytesReceived, line.bytesSent},
          lastHeard(now) {}

    wire::PeerId peer;
    std::string address;
    Direction up;
    Direction down;
    Seconds lastHeard;
    bool over = false;
    // The link touches only these two, so it may outlive the network.
    std::deque<PeerEvent> outbox;
    std::deque<PeerEvent> inbox;
};

class SimulatedNetwork::Link final : public wire::RelayLink {
public:
    explicit Link(std::shared_ptr<Connection> opened) : connection(std::move(opened)) {
        connection->outbox.push_back({PeerEvent::Kind::Opened, connection->peer, {}, {}, connection->address});
    }
    ~Link() override { connection->outbox.push_back({PeerEvent::Kind::Closed, connection->peer}); }

    void send(Channel channel, const std::string& packet) override {
        connection->outbox.push_back({PeerEvent::Kind::Packet, connection->peer, channel, packet});
    }

    std::optional<PeerEvent> poll() override {
        if (connection->inbox.empty()) return std::nullopt;
        PeerEvent event = std::move(connection->inbox.front());
        connection->inbox.pop_front();
        return event;
    }

private:
    std::shared_ptr<Connection> connection;
};

SimulatedNetwork::SimulatedNetwork(const Log& log, MatchListener onMatch, std::uint64_t seed)
    : relay(*this, log, std::move(onMatch)), random(seed) {}

SimulatedNetwork::~SimulatedNetwork() = default;

SimulatedNetwork::Line& SimulatedNetwork::addLine() {
    const auto number = lines.size() + 1;
    // Growing a deque at its end leaves references valid, so lines handed out earlier stay usable.
    return lines.emplace_back(
        Line{.address = fmt::format("10.{}.{}.{}", number >> 16 & 255, number >> 8 & 255, number & 255)});
}

// The dialer refers to this network and to `line`, so it must not be called after they are gone.
wire::RelayDialer SimulatedNetwork::dialer(Line& line) {
    // It simulates one relay, to which every dial goes.
    return [this, &line](std::string_view) {
        const wire::PeerId peer = nextPeer++;
        return std::make_unique<Link>(connections[peer] = std::make_shared<Connection>(peer, line, now));
    };
}

void SimulatedNetwork::advance(Seconds elapsed) {
    for (const auto& [peer, connection] : connections) {
        // Launched before the clock moves, so the step counts towards the journey: with a delay of
        // 0.05 s and no jitter or loss, the first advance(0.05) brings a message to the relay.
        for (PeerEvent& event : std::exchange(connection->outbox, {})) launch(connection->up, std::move(event));
    }
    now += elapsed;
    relay.advanceTo(now);
    for (const auto& [peer, connection] : connections) carry(*connection);
    // Erased only after the loop, which runs over this map, and while which the relay may still
    // send to any connection it knows.
    std::erase_if(connections, [](const auto& entry) { return entry.second->over; });
}

void SimulatedNetwork::carry(Connection& connection) {
    if (connection.up.line.cut) {
        // `lastHeard` stands still while the line is cut. Packets already queued stay there, and
        // land late if the line returns in time.
        if (now - connection.lastHeard < wire::longestSilence) return;
        relay.handle({PeerEvent::Kind::Closed, connection.peer});
        connection.inbox.push_back({PeerEvent::Kind::Closed});
        connection.over = true;
        return;
    }
    connection.lastHeard = now;
    while (const auto event = connection.up.land(now)) {
        if (event->kind == PeerEvent::Kind::Opened) launch(connection.down, *event);
        connection.over |= event->kind == PeerEvent::Kind::Closed;
        relay.handle(*event);
    }
    while (auto event = connection.down.land(now)) {
        connection.over |= event->kind == PeerEvent::Kind::Closed;
        connection.inbox.push_back(std::move(*event));
    }
}

void SimulatedNetwork::launch(Direction& direction, PeerEvent event) {
    const Line& line = direction.line;
    const std::size_t bytes = headerBytes + event.packet.size();
    Seconds arrival = now + line.delay + line.jitter * random.unit();
    direction.bytesForth += bytes;

    // Its bytes are charged above even if it is lost, since the sender has sent them all the same.
    if (event.channel == Channel::Lossy) {
        if (!line.cut && !random.chance(line.loss)) direction.lossy.push_back({arrival, std::move(event)});
        return;
    }
    while (random.chance(line.loss)) {
        // Each repeat waits for a round trip at its slowest: a delay of 0.05 and a jitter of 0.01
        // add 2 * 0.06 + 0.02 = 0.14 s. The loop ends only because the loss is below 1.
        arrival += 2 * (line.delay + line.jitter) + resendMargin;
        direction.bytesForth += bytes;
    }
    direction.bytesBack += headerBytes;
    direction.reliable.push_back({arrival, std::move(event)});
}

void SimulatedNetwork::send(wire::PeerId peer, Channel channel, std::string_view packet) {
    launch(connections.at(peer)->down, {PeerEvent::Kind::Packet, peer, channel, std::string(packet)});
}

void SimulatedNetwork::close(wire::PeerId peer) {
    launch(connections.at(peer)->down, {PeerEvent::Kind::Closed, peer});
}

}  // namespace korvane::server
