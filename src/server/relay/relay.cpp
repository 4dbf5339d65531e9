#include "server/relay/relay.h"

#include <algorithm>

namespace korvane::server {

using namespace wire;

namespace {

constexpr Relay::Seconds sweepInterval{0.05};
/// A client that sends more bad messages is put out, so that it cannot fill the log.
constexpr int mostDroppedMessages = 16;

}  // namespace

Relay::Relay(Connections& connections, const Log& log, MatchListener onMatch)
    : connections(connections),
      log(log),
      onMatch(std::move(onMatch)),
      hellos(limits::hellosPerSecondPerAddress, limits::helloSaving) {}

void Relay::handle(const PeerEvent& event) {
    if (const auto known = clients.find(event.peer); known != clients.end()) {
        if (event.kind == PeerEvent::Kind::Packet) return receive(known->second, event);
        forget(known->second);
    }
    if (event.kind == PeerEvent::Kind::Opened) open(event);
}

void Relay::open(const PeerEvent& event) {
    Client& client = clients.emplace(event.peer, Client{event.peer, event.address, now}).first->second;
    const std::size_t ofAddress = ++clientsOfAddress[client.address];
    if (ofAddress > limits::relayPeersPerAddress) return expel(client, "its address holds too many connections");
    if (ofAddress == limits::relayPeersPerAddress) {
        log.warning("relay cap " + client.address, "Refusing further connections from {}: it holds {} at once",
                    client.address, ofAddress);
    }
}

void Relay::advanceTo(Seconds time) {
    now = time;
    if (now < nextSweep) return;
    nextSweep = now + sweepInterval;

    for (Room& room : rooms) {
        const auto gone = std::ranges::find_if(
            room.members, [this](const Room::Member& member) { return !member.peer && member.goneAt <= now; });
        if (gone != room.members.end()) unseat(room, gone->player.seat);
    }
    for (auto next = clients.begin(); next != clients.end();) {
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
    if (obeyed) return;

    log.warning("dropped " + obeyed.error(), "Dropped a message of client {}: {}", client.peer, obeyed.error());
    if (++client.droppedMessages >= mostDroppedMessages) expel(client, "it sends too many bad messages");
}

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
        if (client.room) client.room->open = setting->open;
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
        if (search && room.answers(*search) && joinAny(client, *search)) return;
        do {
            room.name = fmt::format("room {}", ++unnamedRooms);
        } while (findRoom(client, room.name));
    } else if (findRoom(client, room.name)) {
        return tell(client, Refused{"a room of that name exists"});
    }
    enter(client, rooms.emplace_back(std::move(room)));
}

void Relay::joinRoom(Client& client, const std::string& name) {
    Room* room = findRoom(client, name);
    if (!room) return tell(client, Refused{"there is no room of that name"});
    if (!room->admits()) return tell(client, Refused{"the room is full or closed"});
    enter(client, *room);
}

void Relay::share(const Client& client, const Share& share, Channel channel) {
    const std::string packet = encode(Shared{client.seat, share.payload});
    for (const Room::Member& member : client.room->members) {
        if (member.peer && (share.echo || member.peer != client.peer)) connections.send(*member.peer, channel, packet);
    }
}

void Relay::leave(Client& client) {
    Room& room = *std::exchange(client.room, nullptr);
    unseat(room, client.seat);
    removeIfDeserted(room);
    tell(client, Left{});
}

bool Relay::joinAny(Client& client, const JoinRandom& search) {
    const auto found = std::ranges::find_if(rooms, [&](const Room& room) {
        return room.admits() && room.gameVersion == client.hello->gameVersion && room.answers(search);
    });
    if (found == rooms.end()) return false;

    for (const Room::Member& member : found->members) {
        if (onMatch) onMatch(clients.at(*member.peer).hello->credential, client.hello->credential);
    }
    enter(client, *found);
    return true;
}

Room* Relay::findRoom(const Client& client, std::string_view name) {
    const auto found = std::ranges::find_if(
        rooms, [&](const Room& room) { return room.name == name && room.gameVersion == client.hello->gameVersion; });
    return found == rooms.end() ? nullptr : &*found;
}

void Relay::enter(Client& client, Room& room) {
    const RoomPlayer player{room.freeSeat(), client.hello->playerName};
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
    if (!room.members.empty()) tellAll(room, PlayerLeft{seat, room.masterSeat()});
}

void Relay::removeIfDeserted(const Room& room) {
    if (room.isDeserted()) rooms.remove_if([gone = &room](const Room& other) { return &other == gone; });
}

void Relay::expel(Client& client, std::string_view reason) {
    log.warning(reason, "Closed the connection of client {} from {}: {}", client.peer, client.address, reason);
    connections.close(client.peer);
    forget(client);
}

void Relay::forget(Client& client) {
    if (Room* room = client.room) {
        Room::Member& member = *std::ranges::find(room->members, client.peer, &Room::Member::peer);
        member.peer.reset();
        member.goneAt = now + std::chrono::milliseconds(room->options.playerTimeToLive);
        removeIfDeserted(*room);
    }
    if (const auto address = clientsOfAddress.find(client.address); --address->second == 0) {
        clientsOfAddress.erase(address);
    }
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
