#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvane {

/// The byte buffer in which match-server packets are built and taken apart.
/// Integers are little-endian; a string is its count and one ASCII byte for each 16-bit unit.
class Tavrin final {
public:
    /// Thrown by a read that needs more bytes than are left. The buffer is unchanged.
    struct PastLimit : std::runtime_error {
        PastLimit() : std::runtime_error("Byte Buffer Past Limit!") {}
    };

    void WriteBytes(std::string_view Input);
    void WriteInteger(std::int32_t Input);
    /// What is not ASCII is written as '?'.
    void WriteString(std::string_view Input);
    /// Every byte written, whatever has been read.
    std::string ToArray() const { return Buff; }

    /// Mind the sense of `Peek`: true consumes the value, false only looks at it.
    std::int32_t ReadInteger(bool Peek);
    std::uint8_t ReadByte(bool Peek);
    std::string ReadString(bool Peek);

    /// Empties the buffer, the first time only.
    void Dispose();

private:
    std::string_view take(std::size_t count, bool consume);

    std::string Buff;
    std::size_t readpos = 0;
    bool disposedValue = false;
};

}  // namespace korvane
