/*
 * Describes the messages between client and relay, and packs or parses one per packet. A packet is
 * an array with the variant's index first and the fields after it. The order of the alternatives
 * in `ClientMessage` and `RelayMessage` is therefore part of the format, as is the order of the
 * `io` calls.
 */
#include "platform/wire/room_messages.h"

#include "platform/wire/packing.h"

namespace korvane::wire {

namespace {

constexpr Text name{longestName};
constexpr Text credential{256};
constexpr Text sentence{256};
// Bounds player counts as well as seat numbers. Zero, the default of an unset seat, is refused.
constexpr Between seat{1, mostSeats};
constexpr Between milliseconds{0, 60'000};
constexpr std::size_t mostProperties = 8;

}  // namespace

// A message without members packs as its index alone: `Leave` is [5]. The constraint keeps a
// message with members but no description from compiling into an empty one.
template <class Message>
requires std::is_empty_v<Message>
void fields(auto&, Message&) {}

void fields(auto& io, RoomProperty& property) {
    io(property.key, name);
    io(property.value, name);
}

void fields(auto& io, RoomOptions& options) {
    io(options.visible);
    io(options.maxPlayers, seat);
    io(options.playerTimeToLive, milliseconds);
    io(options.properties, ListOf<>{mostProperties});
    // At most eight keys, each held to the length of a name.
    io(options.listedKeys, ListOf<Text>{mostProperties, name});
}

void fields(auto& io, RoomPlayer& player) {
    io(player.seat, seat);
    io(player.name, name);
}

void fields(auto& io, Hello& message) {
    io(message.gameVersion, name);
    io(message.playerName, name);
    io(message.credential, credential);
}

void fields(auto& io, JoinRandom& message) {
    io(message.properties, ListOf<>{mostProperties});
    io(message.maxPlayers, seat);
}

void fields(auto& io, CreateRoom& message) {
    io(message.name, name);
    // Has no range of its own, so it nests as an inner array checked by the description of
    // `RoomOptions`.
    io(message.options);
}

void fields(auto& io, JoinRoom& message) {
    io(message.name, name);
}

void fields(auto& io, SetOpen& message) {
    io(message.open);
}

void fields(auto& io, Share& message) {
    // The 16 bytes between payload and packet cover the framing: array header 1, index 1, length
    // header 3 and `echo` 1 make 6.
    io(message.payload, Bytes{longestPayload});
    io(message.echo);
}

void fields(auto& io, Refused& message) {
    io(message.reason, sentence);
}

void fields(auto& io, Joined& message) {
    io(message.roomName, name);
    io(message.seat, seat);
    io(message.masterSeat, seat);
    io(message.players, ListOf<>{mostSeats});
}

void fields(auto& io, PlayerEntered& message) {
    io(message.player);
}

void fields(auto& io, PlayerLeft& message) {
    io(message.seat, seat);
    io(message.masterSeat, seat);
}

void fields(auto& io, Shared& message) {
    io(message.seat, seat);
    io(message.payload, Bytes{longestPayload});
}

void fields(auto& io, Moved& message) {
    // Only the length and the UTF-8 are checked here; the dialer parses the address.
    io(message.relay, name);
    io(message.roomName, name);
    io(message.fromSearch);
}

std::string encode(const ClientMessage& message) {
    return pack(message);
}

std::string encode(const RelayMessage& message) {
    return pack(message);
}

Result<ClientMessage> parseClientMessage(std::string_view packet) {
    return unpack<ClientMessage>(packet);
}

Result<RelayMessage> parseRelayMessage(std::string_view packet) {
    return unpack<RelayMessage>(packet);
}

}  // namespace korvane::wire
