#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "base/random.h"
#include "platform/wire/relay_link.h"
#include "server/relay/relay.h"

namespace korvane::server {

/// A relay and the lines that lead to it, all in this process and on a clock that the caller moves.
/// With the same seed, a run repeats exactly.
class SimulatedNetwork final : private Relay::Connections {
public:
    using Seconds = Relay::Seconds;

    /// One client's way to the relay. Its settings hold for each direction, and can be changed at any time.
    struct Line {
        Seconds delay{};
        Seconds jitter{};     ///< The most that is added to the delay.
        float loss = 0;       ///< Below 1. A lost reliable packet is sent again, and holds up those behind it.
        bool cut = false;     ///< Nothing gets through; after the longest silence both ends give up.
        std::string address;  ///< Where its connections come from: each line has its own unless it is changed.

        /// What a real line would have carried: headers, acknowledgements and repeats are counted.
        std::size_t bytesSent = 0;
        std::size_t bytesReceived = 0;
    };

    SimulatedNetwork(const Log& log, MatchListener onMatch, std::uint64_t seed);
    ~SimulatedNetwork();

    /// The line lasts as long as the network.
    Line& addLine();
    wire::RelayDialer dialer(Line& line);

    /// Lets time pass. What has arrived by then can be polled from the links.
    void advance(Seconds elapsed);

private:
    struct Direction;
    struct Connection;
    class Link;

    void carry(Connection& connection);
    void launch(Direction& direction, wire::PeerEvent event);
    void send(wire::PeerId peer, wire::Channel channel, std::string_view packet) override;
    void close(wire::PeerId peer) override;

    Relay relay;
    Random random;
    Seconds now{};
    std::deque<Line> lines;
    std::map<wire::PeerId, std::shared_ptr<Connection>> connections;
    wire::PeerId nextPeer = 0;
};

}  // namespace korvane::server
