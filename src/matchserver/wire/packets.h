#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "matchserver/buffer/tavrin.h"

/// A packet is its number and then its fields, in the order of `fields()`. Nothing frames it: one block is one packet.
namespace korvane::wire {

// From the client.

template <int Number>
struct CredentialsPacket {
    static constexpr int number = Number;
    std::string name;
    std::string password;
    auto fields() { return std::tie(name, password); }
};

template <int Number>
struct BarePacket {
    static constexpr int number = Number;
    auto fields() { return std::tie(); }
};

using RegisterPacket = CredentialsPacket<1>;
using LoginPacket = CredentialsPacket<2>;
using SearchPacket = BarePacket<3>;
using CancelSearchPacket = BarePacket<4>;

struct TellPlayerPacket {
    static constexpr int number = 5;
    std::string message;
    std::string player;
    auto fields() { return std::tie(message, player); }
};

// From the server.

struct AccountPacket {
    static constexpr int number = 1;
    std::string Username;
    std::string Password;  ///< Our server leaves it empty.
    std::int32_t Level = 0;
    std::uint8_t Access = 0;
    std::uint8_t FirstTime = 0;
    auto fields() { return std::tie(Username, Password, Level, Access, FirstTime); }
};

struct MessagePacket {
    static constexpr int number = 2;
    std::string message;
    auto fields() { return std::tie(message); }
};

struct MatchPacket {
    static constexpr int number = 3;
    std::string firstPlayer;
    std::string secondPlayer;
    auto fields() { return std::tie(firstPlayer, secondPlayer); }
};

struct RagePacket {
    static constexpr int number = 4;
    static constexpr int full = 10;
    std::int32_t rage = 0;
    auto fields() { return std::tie(rage); }
};

void writeField(Tavrin& buffer, const std::string& field);
void writeField(Tavrin& buffer, std::int32_t field);
void writeField(Tavrin& buffer, std::uint8_t field);
void readField(Tavrin& buffer, std::string& field);
void readField(Tavrin& buffer, std::int32_t& field);
void readField(Tavrin& buffer, std::uint8_t& field);

template <class Packet>
std::string encodePacket(Packet packet) {
    Tavrin buffer;
    buffer.WriteInteger(Packet::number);
    std::apply([&](const auto&... field) { (writeField(buffer, field), ...); }, packet.fields());
    return buffer.ToArray();
}

/// This and the two below throw `Tavrin::PastLimit` for a block that is too short. Bytes left over are ignored.
int packetNumber(std::string_view block);

/// The fields before a missing one are stored all the same.
template <class Packet>
void decodePacketInto(Packet& packet, std::string_view block) {
    Tavrin buffer;
    buffer.WriteBytes(block);
    buffer.ReadInteger(true);
    std::apply([&](auto&... field) { (readField(buffer, field), ...); }, packet.fields());
}

template <class Packet>
Packet decodePacket(std::string_view block) {
    Packet packet;
    decodePacketInto(packet, block);
    return packet;
}

}  // namespace korvane::wire
