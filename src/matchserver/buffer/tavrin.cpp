/*
 * Appends values to one byte string and reads them back from a position that moves on separately.
 * The reads all go through `take`, which checks the length before anything moves, so a failed read
 * can be tried again on the same buffer.
 */
#include "matchserver/buffer/tavrin.h"

#include <utility>

#include "base/utf16.h"

namespace korvane {
namespace {

constexpr std::size_t integerSize = 4;

char asciiOf(char32_t unit) {
    return unit < 128 ? static_cast<char>(unit) : '?';
}

}  // namespace

void Tavrin::WriteBytes(std::string_view Input) {
    Buff += Input;
}

void Tavrin::WriteInteger(std::int32_t Input) {
    // Lowest byte first: 258 is written as 2, 1, 0, 0.
    for (std::size_t index = 0; index < integerSize; ++index) Buff += static_cast<char>(Input >> (8 * index));
}

void Tavrin::WriteString(std::string_view Input) {
    const auto units = toUtf16(Input);
    WriteInteger(static_cast<std::int32_t>(units.size()));
    for (const char16_t unit : units) Buff += asciiOf(unit);
}

std::int32_t Tavrin::ReadInteger(bool Peek) {
    const auto bytes = take(integerSize, Peek);
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < integerSize; ++index) {
        value |= std::uint32_t{static_cast<std::uint8_t>(bytes[index])} << (8 * index);
    }
    return static_cast<std::int32_t>(value);
}

std::uint8_t Tavrin::ReadByte(bool Peek) {
    return static_cast<std::uint8_t>(take(1, Peek).front());
}

std::string Tavrin::ReadString(bool Peek) {
    // The count is only looked at, then taken together with the text, so a string cut short
    // consumes nothing. For "hi" the count is 2, and six bytes are taken, of which the first four
    // are dropped.
    const std::int32_t count = ReadInteger(false);
    if (count < 0) throw PastLimit();
    std::string text(take(integerSize + static_cast<std::size_t>(count), Peek).substr(integerSize));
    for (char& byte : text) byte = asciiOf(static_cast<std::uint8_t>(byte));
    return text;
}

void Tavrin::Dispose() {
    if (std::exchange(disposedValue, true)) return;
    Buff = {};
    readpos = 0;
}

std::string_view Tavrin::take(std::size_t count, bool consume) {
    // Subtracting cannot wrap, as `readpos` never passes the size, whereas adding a huge count to
    // it could.
    if (count > Buff.size() - readpos) throw PastLimit();
    // The view points into `Buff`, so it must be used before the next write or `Dispose`.
    const auto bytes = std::string_view(Buff).substr(readpos, count);
    if (consume) readpos += count;
    return bytes;
}

}  // namespace korvane
