#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/log.h"
#include "platform/wire/relay_link.h"
#include "platform/wire/room_events.h"

namespace korvane {

/// A client's dealings with the relay: the connection, who is in the room, and what goes out and comes in.
/// Offline it gives the relay's answers itself. It knows no scene.
class RoomSession {
public:
    struct ConnectionLost {};
    struct Departure {
        wire::RoomPlayer player;
    };
    struct EventFrom {
        int seat;
        wire::Event event;
    };
    struct UpdateFrom {
        int seat;
        wire::StreamUpdate update;
    };
    using News = std::variant<wire::Welcome, ConnectionLost, wire::NoRandomRoom, wire::Refused, wire::Joined,
                              wire::PlayerEntered, Departure, wire::Left, EventFrom, UpdateFrom>;

    /// Outside a room, a client is the master of one seat.
    struct Membership {
        bool inRoom = false;
        int seat = 1;
        int masterSeat = 1;
        std::vector<wire::RoomPlayer> players;
    };

    explicit RoomSession(const Log& log) : log(log) {}

    /// The dialer also takes the client to another relay where the room that it looks for is.
    void connect(wire::RelayDialer dialer, wire::Hello hello);
    void goOffline(std::string playerName);
    /// What has come and has not been taken is lost.
    void close();

    bool isOnline() const { return link != nullptr; }
    bool isOffline() const { return offlineName.has_value(); }
    const Membership& room() const { return membership; }
    bool hasCompany() const { return membership.players.size() > 1; }

    /// Fails unless connected or offline.
    Result<> request(const wire::ClientMessage& message);
    /// Kept for the next `flush`. Fails on what the other clients would refuse.
    Result<> share(wire::Event event);
    void flush();
    void stream(std::span<const wire::StreamUpdate> updates);

    /// Online, `room` changes as the news is taken, not as it arrives.
    std::optional<News> takeNews();
    /// Logs that something from outside was dropped, unless that has happened too often.
    void noteDropped(std::string_view reason);

private:
    void answerOffline(const wire::ClientMessage& message);
    void receive(const wire::PeerEvent& event);
    void accept(const wire::RelayMessage& message, wire::Channel channel = wire::Channel::Reliable);
    void acceptShared(const wire::Shared& shared, wire::Channel channel);

    const Log& log;
    void move(const wire::Moved& moved);

    wire::RelayDialer dial;
    std::unique_ptr<wire::RelayLink> link;
    wire::Hello greeting;
    /// The room that the client is to join once the relay that it moved to welcomes it, and whether it is a search's.
    std::optional<wire::Moved> moving;
    bool welcomed = false;
    std::optional<std::string> offlineName;
    Membership membership;

    std::vector<wire::Event> outbox;
    std::size_t outboxBytes = 0;
    std::deque<News> inbox;  ///< From one packet: the next is read when this is empty.
    int droppedCount = 0;
};

}  // namespace korvane
