/*
 * Writes and reads single packet fields through a Tavrin, one overload for each field type, so
 * that the templates in the header can walk fields() in order.
 */
#include "matchserver/wire/packets.h"

namespace korvane::wire {

void writeField(Tavrin& buffer, const std::string& field) {
    buffer.WriteString(field);
}

void writeField(Tavrin& buffer, std::int32_t field) {
    buffer.WriteInteger(field);
}

void writeField(Tavrin& buffer, std::uint8_t field) {
    buffer.WriteBytes(std::string(1, static_cast<char>(field)));
}

void readField(Tavrin& buffer, std::string& field) {
    field = buffer.ReadString(true);
}

void readField(Tavrin& buffer, std::int32_t& field) {
    field = buffer.ReadInteger(true);
}

void readField(Tavrin& buffer, std::uint8_t& field) {
    field = buffer.ReadByte(true);
}

// The block is only viewed, so the caller can pass the same one to decodePacket, which reads past
// the number again.
int packetNumber(std::string_view block) {
    Tavrin buffer;
    buffer.WriteBytes(block);
    return buffer.ReadInteger(true);
}

}  // namespace korvane::wire
