/*
 * Holds the client's side of a room: the link to a relay, the membership, and queues in both
 * directions. Outgoing events gather in the outbox until `flush`, while stream updates skip it and
 * go out on the lossy channel. Incoming messages pass through `accept`, which updates the
 * membership and puts news in the inbox for `takeNews`. Offline, requests are answered locally
 * through the same `accept`, so the game sees the same news either way.
 */
#include "platform/rooms/room_session.h"

#include <algorithm>

namespace korvane {

using namespace wire;

namespace {

/// For each connection, so that a peer cannot fill the log.
constexpr int mostDropLines = 100;
/// Far below the longest payload, and the most events that one may hold.
constexpr std::size_t fullOutboxBytes = 8 * 1024;
constexpr std::string_view unreachableRelay = "the room is at a relay out of reach";

bool isViaServer(const Event& event) {
    const auto* call = std::get_if<Call>(&event);
    return call && call->viaServer;
}

}  // namespace

void RoomSession::connect(RelayDialer dialer, Hello hello) {
    // Closing first empties the inbox, so a failed dial leaves ConnectionLost as the only news.
    // The greeting waits until the link reports that it has opened.
    close();
    dial = std::move(dialer);
    link = dial ? dial("") : nullptr;
    greeting = std::move(hello);
    if (!link) inbox.emplace_back(ConnectionLost{});
}

void RoomSession::move(const Moved& moved) {
    // Dialled before anything is given up, so that a failure leaves the present link and
    // membership as they were.
    auto other = dial ? dial(moved.relay) : nullptr;
    if (!other) {
        // Nowhere to go is as good as no room found.
        if (moved.fromSearch) {
            inbox.emplace_back(NoRandomRoom{});
        } else {
            // Made at run time, since g++ 12 wrongly finds a literal moved into the variant out of bounds.
            inbox.emplace_back(Refused{fmt::format("{}", unreachableRelay)});
        }
        return;
    }
    // What is in the outbox belongs to the old room and must go out on the old link.
    flush();
    link = std::move(other);
    welcomed = false;
    membership = {};
    moving = moved;
}

void RoomSession::goOffline(std::string playerName) {
    close();
    // Must follow `close`, which clears the name.
    offlineName = std::move(playerName);
}

void RoomSession::close() {
    // Needs the link, so it comes before the reset. News that the game has not taken yet is lost
    // here, but the dialer and greeting are kept.
    flush();
    link.reset();
    welcomed = false;
    moving.reset();
    offlineName.reset();
    membership = {};
    inbox.clear();
    droppedCount = 0;
}

Result<> RoomSession::request(const ClientMessage& message) {
    if (!isOffline() && !welcomed) return Failure{"the room service is not connected"};
    // Events shared earlier go first, so that a request to leave, for instance, does not overtake
    // them. Success only means that the request was sent; the answer comes as news.
    flush();
    isOffline() ? answerOffline(message) : link->send(Channel::Reliable, encode(message));
    return {};
}

void RoomSession::answerOffline(const ClientMessage& message) {
    if (const auto* creation = std::get_if<CreateRoom>(&message)) {
        // The lone player has seat 1 and is also the master. Leaving while in no room gets no
        // answer.
        accept(Joined{creation->name, 1, 1, {{1, *offlineName}}});
    } else if (std::holds_alternative<JoinRandom>(message)) {
        accept(NoRandomRoom{});
    } else if (const auto* joining = std::get_if<JoinRoom>(&message)) {
        accept(Refused{fmt::format("there is no room '{}' offline", joining->name)});
    } else if (std::holds_alternative<Leave>(message) && membership.inRoom) {
        accept(Left{});
    }
}

Result<> RoomSession::share(Event event) {
    // With nobody to tell, sharing succeeds and the event is dropped.
    if (!isOnline() || !membership.inRoom) return {};

    // One bad value would cost the others every event that travels with it.
    const std::string alone = encodeEvents({&event, 1});
    // Reads the event back as a receiver would, so a value that peers would reject fails here, for
    // the caller to handle.
    if (const auto parsed = parseEvents(alone); !parsed) return Failure{parsed.error()};
    outbox.push_back(std::move(event));
    outboxBytes += alone.size();
    // With events of 3000 bytes, the third brings the sum to 9000, past 8192, and all three are
    // sent. The sum adds up events encoded singly, so it only estimates the payload.
    if (outboxBytes >= fullOutboxBytes) flush();
    return {};
}

void RoomSession::flush() {
    if (outbox.empty()) return;
    // A single event by way of the server marks the whole batch; `acceptShared` skips the sender's
    // other events when it comes back.
    link->send(Channel::Reliable, encode(Share{encodeEvents(outbox), std::ranges::any_of(outbox, isViaServer)}));
    outbox.clear();
    outboxBytes = 0;
}

void RoomSession::stream(std::span<const StreamUpdate> updates) {
    while (!updates.empty()) {
        // One more update than fits in a payload makes two payloads, the second with a single
        // update.
        const std::size_t count = std::min(updates.size(), mostUpdatesInPayload);
        link->send(Channel::Lossy, encode(Share{encodeUpdates(updates.first(count))}));
        updates = updates.subspan(count);
    }
}

std::optional<RoomSession::News> RoomSession::takeNews() {
    // A message may bring no news, or several items, hence the loop. The link is polled only when
    // the inbox is empty, so a later message does not change the membership before earlier news is
    // taken.
    while (inbox.empty()) {
        const auto event = link ? link->poll() : std::nullopt;
        if (!event) return std::nullopt;
        receive(*event);
    }
    News news = std::move(inbox.front());
    inbox.pop_front();
    return news;
}

void RoomSession::noteDropped(std::string_view reason) {
    // After 100 lines it stays silent until `close` resets the count.
    if (droppedCount == mostDropLines) return;
    ++droppedCount;
    log.warning("Dropped a message from the room: {}", reason);
}

void RoomSession::receive(const PeerEvent& event) {
    if (event.kind == PeerEvent::Kind::Opened) {
        link->send(Channel::Reliable, encode(greeting));
    } else if (event.kind == PeerEvent::Kind::Closed) {
        // The news must be added after closing, which empties the inbox.
        close();
        inbox.emplace_back(ConnectionLost{});
    } else if (const auto message = parseRelayMessage(event.packet)) {
        accept(*message, event.channel);
    } else {
        noteDropped(message.error());
    }
}

void RoomSession::accept(const RelayMessage& message, Channel channel) {
    auto& players = membership.players;
    if (const auto* shared = std::get_if<Shared>(&message)) {
        acceptShared(*shared, channel);
    } else if (const auto* moved = std::get_if<Moved>(&message)) {
        move(*moved);
    } else if (std::holds_alternative<Welcome>(message)) {
        welcomed = true;
        // The game asked for a room, not for a connection: it hears of the room alone.
        if (moving) return link->send(Channel::Reliable, encode(JoinRoom{moving->roomName}));
        inbox.emplace_back(Welcome{});
    } else if (std::holds_alternative<NoRandomRoom>(message)) {
        inbox.emplace_back(NoRandomRoom{});
    } else if (const auto* refused = std::get_if<Refused>(&message)) {
        // The room that a search found at another relay has gone meanwhile.
        const bool searched = moving && moving->fromSearch;
        moving.reset();
        if (searched) {
            inbox.emplace_back(NoRandomRoom{});
        } else {
            inbox.emplace_back(*refused);
        }
    } else if (const auto* joined = std::get_if<Joined>(&message)) {
        membership = {true, joined->seat, joined->masterSeat, joined->players};
        moving.reset();
        inbox.emplace_back(*joined);
    } else if (const auto* entered = std::get_if<PlayerEntered>(&message)) {
        players.push_back(entered->player);
        inbox.emplace_back(*entered);
    } else if (const auto* left = std::get_if<PlayerLeft>(&message)) {
        const auto player = std::ranges::find(players, left->seat, &RoomPlayer::seat);
        if (player == players.end()) return noteDropped("a player left who is not in the room");
        // Copies the player before the erase, which would leave the iterator invalid.
        inbox.emplace_back(Departure{*player});
        players.erase(player);
        membership.masterSeat = left->masterSeat;
    } else {
        // Whatever message is left by now counts as this player's own leaving.
        membership = {};
        inbox.emplace_back(Left{});
    }
}

void RoomSession::acceptShared(const Shared& shared, Channel channel) {
    // The lossy channel can overtake a player's arrival, and lag behind their departure.
    if (std::ranges::count(membership.players, shared.seat, &RoomPlayer::seat) == 0) return;

    if (channel == Channel::Lossy) {
        auto updates = parseUpdates(shared.payload);
        if (!updates) return noteDropped(updates.error());
        for (StreamUpdate& update : *updates) inbox.emplace_back(UpdateFrom{shared.seat, std::move(update)});
        return;
    }
    auto events = parseEvents(shared.payload);
    if (!events) return noteDropped(events.error());
    for (Event& event : *events) {
        // If seat 2 shares a plain call and one by way of the server, seat 3 gets both, but seat 2
        // gets back only the second, having dealt with the first when it was sent.
        const bool ranWhenSent = shared.seat == membership.seat && !isViaServer(event);
        if (!ranWhenSent) inbox.emplace_back(EventFrom{shared.seat, std::move(event)});
    }
}

}  // namespace korvane
