/*
 * Pins the bytes of the packets and the behaviour of the buffer beneath them. Numbers go low byte
 * first, a string follows its four-byte length, and a packet begins with its number. Both
 * directions count from 1, so 1 is RegisterPacket or AccountPacket.
 */
#include "matchserver/wire/packets.h"

#include <gtest/gtest.h>

namespace korvane::wire {
namespace {

using namespace std::string_literals;

template <class Packet>
void expectBytes(Packet packet, const std::string& bytes) {
    EXPECT_EQ(encodePacket(packet), bytes);
    EXPECT_EQ(decodePacket<Packet>(bytes + "left over").fields(), packet.fields());
    // Cut short at any point, the packet must be refused, while bytes after its end are ignored.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_THROW(decodePacket<Packet>(bytes.substr(0, size)), Tavrin::PastLimit) << size;
    }
}

TEST(Packets, HaveTheseExactBytesAndNeedThemAll) {
    expectBytes(RegisterPacket{"ana", "pw"}, "\1\0\0\0\3\0\0\0ana\2\0\0\0pw"s);
    expectBytes(LoginPacket{"ana", "pw"}, "\2\0\0\0\3\0\0\0ana\2\0\0\0pw"s);
    expectBytes(SearchPacket{}, "\3\0\0\0"s);
    expectBytes(CancelSearchPacket{}, "\4\0\0\0"s);
    expectBytes(TellPlayerPacket{"hi", "plimo"}, "\5\0\0\0\2\0\0\0hi\5\0\0\0plimo"s);

    // 258 is 0x0102, so it travels as 2 1 0 0; 200 and 1 take one byte each.
    expectBytes(AccountPacket{"ana", "", 258, 200, 1}, "\1\0\0\0\3\0\0\0ana\0\0\0\0\2\1\0\0\xc8\1"s);
    expectBytes(MessagePacket{"hi"}, "\2\0\0\0\2\0\0\0hi"s);
    expectBytes(MatchPacket{"ana", "bo"}, "\3\0\0\0\3\0\0\0ana\2\0\0\0bo"s);
    expectBytes(RagePacket{-2}, "\4\0\0\0\xfe\xff\xff\xff"s);
}

TEST(ByteBuffer, StringsAreAsciiWithOneByteForEachUnit) {
    Tavrin buffer;
    buffer.WriteString("añ😀");
    buffer.WriteBytes("\2\0\0\0\xf1z"s);
    // The emoji is two UTF-16 units and so becomes two question marks: four units, four bytes.
    EXPECT_EQ(buffer.ReadString(true), "a???");
    EXPECT_EQ(buffer.ReadString(true), "?z");
    EXPECT_EQ(buffer.ToArray(), "\4\0\0\0a???\2\0\0\0\xf1z"s);
}

TEST(ByteBuffer, OnlyASuccessfulConsumingReadMovesOn) {
    Tavrin buffer;
    // Three lengths that cannot be met: negative, huge, and one byte more than there is.
    for (const int count : {-1, 0x7fffffff, 1}) {
        buffer.WriteInteger(count);
        EXPECT_THROW(buffer.ReadString(true), Tavrin::PastLimit);
        EXPECT_EQ(buffer.ReadInteger(false), count);
        EXPECT_EQ(buffer.ReadInteger(true), count);
    }
    buffer.WriteString("x");
    EXPECT_EQ(buffer.ReadString(false), "x");
    // The peek left the position at the length, whose low byte is 1.
    EXPECT_EQ(buffer.ReadByte(true), 1);
    buffer.Dispose();
    EXPECT_THROW(buffer.ReadByte(true), Tavrin::PastLimit);
}

}  // namespace
}  // namespace korvane::wire
