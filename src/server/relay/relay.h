#pragma once

#include <chrono>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/log.h"
#include "platform/wire/packet_socket.h"
#include "platform/wire/room_messages.h"
#include "server/allowance.h"
#include "server/limits.h"
#include "server/relay/lobby.h"
#include "server/relay/room.h"

namespace korvane::server {

/// Told the device credentials of two players whom a random join has brought together.
using MatchListener = std::function<void(const std::string& credential, const std::string& otherCredential)>;

/// Puts clients into rooms, and passes on what they share there. It has no socket, thread or clock of its own.
class Relay {
public:
    using Seconds = std::chrono::duration<double>;

    /// The way out to the clients. Neither function may call back into the relay.
    class Connections {
    public:
        virtual void send(wire::PeerId peer, wire::Channel channel, std::string_view packet) = 0;
        virtual void close(wire::PeerId peer) = 0;

    protected:
        ~Connections() = default;
    };

    /// Of the clients of one address it admits `limits::relayPeersPerAddress` at a time, and only so many hellos a
    /// second; the socket may well refuse the surplus first.
    /// With a `lobby`, its players meet those of the other relays there.
    Relay(Connections& connections, const Log& log, MatchListener onMatch, Lobby* lobby = nullptr);

    void handle(const wire::PeerEvent& event);
    /// Sets the time, which starts at 0, and ends what has run out by then.
    void advanceTo(Seconds time);
    /// Looks at once whether a room that waits here can meet one that waits at another relay.
    void wakeUp() { nextLobbySweep = now; }

private:
    struct Client {
        wire::PeerId peer = 0;
        std::string address;
        Seconds openedAt{};
        std::optional<wire::Hello> hello;
        std::optional<wire::JoinRandom> failedSearch;
        Room* room = nullptr;
        int seat = 0;
        // Several times what a battle needs. The saving covers all that piles up during the longest silence.
        Allowance packets{300, wire::longestSilence};
        Allowance bytes{64 * 1024, wire::longestSilence};
        int droppedMessages = 0;
    };

    void open(const wire::PeerEvent& event);
    void receive(Client& client, const wire::PeerEvent& event);
    Result<> obey(Client& client, const wire::ClientMessage& message, wire::Channel channel);
    void joinRandom(Client& client, const wire::JoinRandom& search);
    void createRoom(Client& client, const wire::CreateRoom& request);
    void joinRoom(Client& client, const std::string& name);
    void setOpen(Room& room, bool open);
    void share(const Client& client, const wire::Share& share, wire::Channel channel);
    void leave(Client& client);

    bool joinAny(Client& client, const wire::JoinRandom& search);
    bool joinListed(Client& client, const wire::JoinRandom& search);
    void sweepLobby();
    void matched(const Room& room, const Client& client);
    Room* findRoom(const Client& client, std::string_view name);
    void enter(Client& client, Room& room);
    void unseat(Room& room, int seat);
    void removeIfDeserted(const Room& room);
    void expel(Client& client, std::string_view reason);
    void forget(Client& client);

    void tell(const Client& client, const wire::RelayMessage& message);
    void tellAll(const Room& room, const wire::RelayMessage& message);

    Connections& connections;
    QuietLog log;
    MatchListener onMatch;
    std::map<wire::PeerId, Client> clients;
    std::map<std::string, std::size_t, std::less<>> clientsOfAddress;
    AllowanceByAddress hellos;
    std::list<Room> rooms;  ///< Oldest first, so whoever has waited longest is matched first.
    Lobby* lobby;
    std::uint64_t unnamedRooms = 0;
    Seconds now{};
    Seconds nextSweep{};
    Seconds nextLobbySweep{};
    Seconds nextLobbyRenewal{};
};

}  // namespace korvane::server
