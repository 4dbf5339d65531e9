/*
 * Seats clients in rooms and forwards what they share, driven from outside by advanceTo(), which
 * moves the clock, and handle(), which brings connection events. A packet goes through receive(),
 * which limits and parses it, to obey(), which picks the action; answers leave through tell() and
 * tellAll(). A client's room and seat name the member whose peer it is, and enter(), leave() and
 * forget() keep both sides in step. A room goes once it has no connected member. With a lobby,
 * random searches go through that instead of the local rooms.
 */
#include "server/relay/relay.h"

#include <algorithm>

namespace korvane::server {

using namespace wire;

namespace {

constexpr Relay::Seconds sweepInterval{0.05};
/// A new room elsewhere wakes the relays up at once; this is for a wake-up that was lost.
constexpr Relay::Seconds lobbySweepInterval{1};
constexpr Relay::Seconds lobbyRenewal{5};
/// A room taken by a search at another relay whose player has not come by then is listed again.
constexpr Relay::Seconds longestMove{15};
/// A client that sends more bad messages is put out, so that it cannot fill the log.
constexpr int mostDroppedMessages = 16;

}  // namespace

Relay::Relay(Connections& connections, const Log& log, MatchListener onMatch, Lobby* lobby)
    : connections(connections),
      log(log),
      onMatch(std::move(onMatch)),
      hellos(limits::hellosPerSecondPerAddress, limits::helloSaving),
      lobby(lobby) {}

// Any event but a packet ends what is known of the peer, so a repeated Opened starts afresh.
// Packets of an unknown peer are ignored, such as those still arriving after expel().
void Relay::handle(const PeerEvent& event) {
    if (const auto known = clients.find(event.peer); known != clients.end()) {
        if (event.kind == PeerEvent::Kind::Packet) return receive(known->second, event);
        forget(known->second);
    }
    if (event.kind == PeerEvent::Kind::Opened) open(event);
}

void Relay::open(const PeerEvent& event) {
    Client& client = clients.emplace(event.peer, Client{event.peer, event.address, now}).first->second;
    // Counted before the check because forget(), which expel() calls, takes one off again. If the
    // limit were 8, the eighth connection would stay and log the warning, and the ninth would be
    // closed.
    const std::size_t ofAddress = ++clientsOfAddress[client.address];
    if (ofAddress > limits::relayPeersPerAddress) return expel(client, "its address holds too many connections");
    if (ofAddress == limits::relayPeersPerAddress) {
        log.warning("relay cap " + client.address, "Refusing further connections from {}: it holds {} at once",
                    client.address, ofAddress);
    }
}

void Relay::advanceTo(Seconds time) {
    now = time;
    if (lobby && now >= nextLobbySweep) {
        nextLobbySweep = now + lobbySweepInterval;
        sweepLobby();
    }
    if (lobby && now >= nextLobbyRenewal) {
        nextLobbyRenewal = now + lobbyRenewal;
        lobby->renew();
    }
    if (now < nextSweep) return;
    nextSweep = now + sweepInterval;
    log.flush();

    // At most one member of a room goes per sweep; another whose time is up waits for the next.
    // This empties no room, since one without a connected member is already gone.
    for (Room& room : rooms) {
        const auto gone = std::ranges::find_if(
            room.members, [this](const Room::Member& member) { return !member.peer && member.goneAt <= now; });
        if (gone != room.members.end()) unseat(room, gone->player.seat);
    }
    for (auto next = clients.begin(); next != clients.end();) {
        // Steps on before expel() can erase the client, which would invalidate an iterator to it.
        Client& client = (next++)->second;
        if (!client.hello && now - client.openedAt >= longestSilence) expel(client, "it does not say hello");
    }
}

void Relay::receive(Client& client, const PeerEvent& event) {
    // Losing single messages of a flood would leave the room's clients out of step, so the sender goes instead.
    if (!client.packets.spend(1, now) || !client.bytes.spend(static_cast<double>(event.packet.size()), now)) {
        return expel(client, "it floods");
    }
    const auto message = parseClientMessage(event.packet);
    const auto obeyed = message ? obey(client, *message, event.channel) : Failure{message.error()};
    // obey() reports success even when it has expelled the client, because the lines below would
    // use a client that no longer exists.
    if (obeyed) return;

    log.warning("dropped " + obeyed.error(), "Dropped a message of client {}: {}", client.peer, obeyed.error());
    if (++client.droppedMessages >= mostDroppedMessages) expel(client, "it sends too many bad messages");
}

// Shares may use either channel; all other messages must be reliable. Past the hello check the
// code can rely on client.hello. Leave and SetOpen do nothing outside a room, while searching,
// creating and joining are refused inside one.
Result<> Relay::obey(Client& client, const ClientMessage& message, Channel channel) {
    if (const auto* shared = std::get_if<Share>(&message)) {
        // The lossy channel can lag behind a `Leave`.
        if (client.room) share(client, *shared, channel);
        return {};
    }
    if (channel != Channel::Reliable) return Failure{"a request came on the lossy channel"};

    if (const auto* hello = std::get_if<Hello>(&message)) {
        if (client.hello) return Failure{"it has said hello before"};
        if (!hellos.spend(client.address, 1, now)) {
            expel(client, "its address says hello too often");
            return {};
        }
        client.hello = *hello;
        tell(client, Welcome{});
    } else if (!client.hello) {
        return Failure{"it has not said hello"};
    } else if (std::holds_alternative<Leave>(message)) {
        if (client.room) leave(client);
    } else if (const auto* setting = std::get_if<SetOpen>(&message)) {
        if (client.room) setOpen(*client.room, setting->open);
    } else if (client.room) {
        return Failure{"it is in a room already"};
    } else if (const auto* search = std::get_if<JoinRandom>(&message)) {
        joinRandom(client, *search);
    } else if (const auto* request = std::get_if<CreateRoom>(&message)) {
        createRoom(client, *request);
    } else {
        joinRoom(client, std::get<JoinRoom>(message).name);
    }
    return {};
}

void Relay::joinRandom(Client& client, const JoinRandom& search) {
    if (joinAny(client, search)) return;
    client.failedSearch = search;
    tell(client, NoRandomRoom{});
}

void Relay::createRoom(Client& client, const CreateRoom& request) {
    Room room{client.hello->gameVersion, request.name, request.options};
    if (room.name.empty()) {
        // Two players who search at one moment both find nothing, and would wait for ever in a room each.
        const auto search = client.failedSearch;
        // Suppose A and B both search in vain and A then creates a room: B's own request finds
        // that room here. The search is a copy, since enter() clears client.failedSearch.
        if (search && room.answers(*search) && joinAny(client, *search)) return;
        // Unique among the relays too, since each is at an address of its own.
        const std::string prefix = lobby ? lobby->here() + " " : "";
        do {
            room.name = fmt::format("{}room {}", prefix, ++unnamedRooms);
        } while (findRoom(client, room.name));
    } else if (findRoom(client, room.name)) {
        return tell(client, Refused{"a room of that name exists"});
    }
    if (lobby) {
        if (!lobby->list(room.gameVersion, room.name, Lobby::searchOf(room.options))) {
            return tell(client, Refused{"a room of that name exists"});
        }
        room.listed = true;
    }
    // A std::list never moves its elements, so the pointers in client.room hold until the room is
    // removed.
    enter(client, rooms.emplace_back(std::move(room)));
}

void Relay::joinRoom(Client& client, const std::string& name) {
    Room* room = findRoom(client, name);
    if (!room && lobby) {
        const auto relay = lobby->relayOf(client.hello->gameVersion, name);
        if (relay && *relay != lobby->here()) return tell(client, Moved{*relay, name, false});
    }
    if (!room) return tell(client, Refused{"there is no room of that name"});
    if (!room->admits()) return tell(client, Refused{"the room is full or closed"});
    // A player who comes from a search at another relay.
    if (room->options.visible) matched(*room, client);
    // Ends the wait for a moved player, so that sweepLobby() does not list the room again on that
    // account.
    room->takenAt.reset();
    enter(client, *room);
}

void Relay::setOpen(Room& room, bool open) {
    room.open = open;
    // Nothing to do when the listing already fits. A full room counts as closed here, so it is
    // unlisted even if `open` is true.
    if (!lobby || room.listed == (open && room.admits()) || Lobby::searchOf(room.options).empty()) return;
    // A closed room is found by no search.
    if (!room.listed) {
        room.listed = lobby->list(room.gameVersion, room.name, Lobby::searchOf(room.options));
    } else {
        lobby->unlist(room.gameVersion, room.name);
        room.listed = false;
    }
}

void Relay::share(const Client& client, const Share& share, Channel channel) {
    // The seat comes from the relay's own record and not from the message, so a client cannot
    // share under another's seat.
    const std::string packet = encode(Shared{client.seat, share.payload});
    for (const Room::Member& member : client.room->members) {
        if (member.peer && (share.echo || member.peer != client.peer)) connections.send(*member.peer, channel, packet);
    }
}

void Relay::leave(Client& client) {
    // Unlike a lost connection, leaving gives up the seat at once. unseat() has to come before
    // removeIfDeserted(), for which the leaver would still count as connected; `room` may be gone
    // after that.
    Room& room = *std::exchange(client.room, nullptr);
    unseat(room, client.seat);
    removeIfDeserted(room);
    tell(client, Left{});
}

bool Relay::joinAny(Client& client, const JoinRandom& search) {
    if (lobby) return joinListed(client, search);
    const auto found = std::ranges::find_if(rooms, [&](const Room& room) {
        return room.admits() && room.gameVersion == client.hello->gameVersion && room.answers(search);
    });
    if (found == rooms.end()) return false;

    matched(*found, client);
    enter(client, *found);
    return true;
}

bool Relay::joinListed(Client& client, const JoinRandom& search) {
    // True also covers a client that is sent to another relay and has yet to join there. A place
    // that turns out unusable is dropped and the next one tried.
    while (const auto place = lobby->take(client.hello->gameVersion, search)) {
        if (place->relay != lobby->here()) {
            tell(client, Moved{place->relay, place->room, true});
            return true;
        }
        // A room of this relay that has emptied since it was listed is taken for nothing.
        Room* room = findRoom(client, place->room);
        if (!room || !room->admits()) continue;
        room->listed = false;
        // Comes before enter(), since matched() walks the members and would otherwise pair the
        // player with itself.
        matched(*room, client);
        enter(client, *room);
        return true;
    }
    return false;
}

void Relay::sweepLobby() {
    for (Room& room : rooms) {
        // A room that admits has only connected members, so the peer of its single member can be
        // read below.
        const bool waits = room.options.visible && room.admits() && room.members.size() == 1;
        if (!waits) continue;
        if (!room.listed) {
            // A room taken at 100 s whose guest has not come is listed again by the first sweep
            // from 115 s on. One without `takenAt` is left unlisted.
            if (room.takenAt && now - *room.takenAt >= longestMove) {
                room.takenAt.reset();
                room.listed = lobby->list(room.gameVersion, room.name, Lobby::searchOf(room.options));
            }
            continue;
        }
        Lobby::Place older;
        const auto waiting = lobby->pair(room.gameVersion, room.name, older);
        if (waiting == Lobby::Waiting::still) continue;
        // Paired or taken, the room is no longer on offer. `takenAt` starts the same wait for
        // both, so a player who does not move away is listed again in the end.
        room.listed = false;
        room.takenAt = now;
        if (waiting == Lobby::Waiting::paired)
            tell(clients.at(*room.members.front().peer), Moved{older.relay, older.room, true});
    }
}

void Relay::matched(const Room& room, const Client& client) {
    for (const Room::Member& member : room.members) {
        if (onMatch && member.peer) onMatch(clients.at(*member.peer).hello->credential, client.hello->credential);
    }
}

Room* Relay::findRoom(const Client& client, std::string_view name) {
    const auto found = std::ranges::find_if(
        rooms, [&](const Room& room) { return room.name == name && room.gameVersion == client.hello->gameVersion; });
    return found == rooms.end() ? nullptr : &*found;
}

void Relay::enter(Client& client, Room& room) {
    const RoomPlayer player{room.freeSeat(), client.hello->playerName};
    // Told before the newcomer is added, who gets Joined instead, with a list that includes
    // itself. The master is read after that, since masterSeat() needs a member; in a new room it
    // is the creator.
    tellAll(room, PlayerEntered{player});
    room.members.push_back({player, client.peer});
    client.room = &room;
    client.seat = player.seat;
    client.failedSearch.reset();

    Joined joined{room.name, player.seat, room.masterSeat()};
    for (const Room::Member& member : room.members) joined.players.push_back(member.player);
    tell(client, joined);
}

void Relay::unseat(Room& room, int seat) {
    std::erase_if(room.members, [seat](const Room::Member& member) { return member.player.seat == seat; });
    // If seat 1 leaves a room of seats 1, 2 and 3 that arrived in that order, seat 2 becomes the
    // master. An empty room has no master to name.
    if (!room.members.empty()) tellAll(room, PlayerLeft{seat, room.masterSeat()});
}

void Relay::removeIfDeserted(const Room& room) {
    if (!room.isDeserted()) return;
    if (lobby && room.listed) lobby->unlist(room.gameVersion, room.name);
    // Destroys `room` itself, so callers must not touch it afterwards.
    rooms.remove_if([gone = &room](const Room& other) { return &other == gone; });
}

void Relay::expel(Client& client, std::string_view reason) {
    log.warning(reason, "Closed the connection of client {} from {}: {}", client.peer, client.address, reason);
    connections.close(client.peer);
    // Destroys `client`, so callers return without using it again.
    forget(client);
}

void Relay::forget(Client& client) {
    if (Room* room = client.room) {
        Room::Member& member = *std::ranges::find(room->members, client.peer, &Room::Member::peer);
        // The seat stays taken: with a playerTimeToLive of 10000, a sweep unseats the member about
        // 10 s later, and only then are the others told. If nobody else is connected, the room
        // goes at once instead.
        member.peer.reset();
        member.goneAt = now + std::chrono::milliseconds(room->options.playerTimeToLive);
        removeIfDeserted(*room);
    }
    if (const auto address = clientsOfAddress.find(client.address); --address->second == 0) {
        clientsOfAddress.erase(address);
    }
    // Passes a copy of the key, because erase() takes it by reference and client.peer lies in the
    // element being destroyed.
    clients.erase(PeerId{client.peer});
}

void Relay::tell(const Client& client, const RelayMessage& message) {
    connections.send(client.peer, Channel::Reliable, encode(message));
}

void Relay::tellAll(const Room& room, const RelayMessage& message) {
    const std::string packet = encode(message);
    for (const Room::Member& member : room.members) {
        if (member.peer) connections.send(*member.peer, Channel::Reliable, packet);
    }
}

}  // namespace korvane::server
