#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/result.h"

/// What a client and the room relay say to each other, one message a packet.
namespace korvane::wire {

enum class Channel {
    Reliable,  ///< Everything arrives, in the order sent.
    Lossy,     ///< A packet may be lost, but never arrives after a newer one.
};

/// Either end gives a connection up after hearing nothing for so long.
constexpr std::chrono::seconds longestSilence{10};
constexpr std::size_t longestPacket = 32 * 1024;
constexpr std::size_t longestPayload = longestPacket - 16;
/// In bytes, of a player, a room, a property, a scene or a template.
constexpr std::size_t longestName = 128;
/// The players of a room sit on seats numbered from 1.
constexpr int mostSeats = 4;

struct RoomProperty {
    std::string key;
    std::string value;

    bool operator==(const RoomProperty&) const = default;
};

struct RoomOptions {
    bool visible = true;  ///< Whether a random join can find the room.
    int maxPlayers = 2;
    int playerTimeToLive = 0;  ///< Milliseconds from the end of a player's connection until they count as gone.
    std::vector<RoomProperty> properties;
    std::vector<std::string> listedKeys;  ///< The properties that a random join can ask for.
};

struct RoomPlayer {
    int seat = 0;
    std::string name;
};

// From a client.

/// Opens every connection. Only clients of one game version meet.
struct Hello {
    std::string gameVersion;
    std::string playerName;
    std::string credential;
};
struct JoinRandom {
    std::vector<RoomProperty> properties;
    int maxPlayers = 2;
};
struct CreateRoom {
    std::string name;  ///< The relay chooses one if this is empty.
    RoomOptions options;
};
struct JoinRoom {
    std::string name;
};
struct SetOpen {
    bool open = true;
};
struct Leave {};
/// Passed on unread to the others in the room, on the channel that it came by.
struct Share {
    std::string payload;
    bool echo = false;  ///< Whether the sender gets it too.
};

using ClientMessage = std::variant<Hello, JoinRandom, CreateRoom, JoinRoom, SetOpen, Leave, Share>;

// From the relay.

struct Welcome {};
struct NoRandomRoom {};
/// Answers a `CreateRoom` or a `JoinRoom`.
struct Refused {
    std::string reason;
};
struct Joined {
    std::string roomName;
    int seat = 0;
    int masterSeat = 0;
    std::vector<RoomPlayer> players;  ///< In order of arrival, so the newcomer is last.
};
struct PlayerEntered {
    RoomPlayer player;
};
struct PlayerLeft {
    int seat = 0;
    int masterSeat = 0;
};
struct Left {};
struct Shared {
    int seat = 0;  ///< The sender's.
    std::string payload;
};
/// Answers a `JoinRandom`, a `CreateRoom` or a `JoinRoom` whose room is at another relay of the same game, or comes
/// while waiting in a room for a player that waits at another: the client goes there and joins the room by name.
struct Moved {
    std::string relay;  ///< "HOST:PORT".
    std::string roomName;
    bool fromSearch = false;  ///< Whether a refusal there counts as a search that found no room.
};

using RelayMessage =
    std::variant<Welcome, NoRandomRoom, Refused, Joined, PlayerEntered, PlayerLeft, Left, Shared, Moved>;

std::string encode(const ClientMessage& message);
std::string encode(const RelayMessage& message);
Result<ClientMessage> parseClientMessage(std::string_view packet);
Result<RelayMessage> parseRelayMessage(std::string_view packet);

}  // namespace korvane::wire
