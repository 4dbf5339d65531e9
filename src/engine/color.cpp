/*
 * Turns a colour written in hex into four channels from 0 to 1, or into nothing if its length or a
 * digit is wrong.
 */
#include "engine/color.h"

#include <charconv>

namespace korvane {

std::optional<Color> Color::fromHex(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    std::uint32_t bits = 0;
    const char* last = text.data() + text.size();
    if ((text.size() != 6 && text.size() != 8) || std::from_chars(text.data(), last, bits, 16).ptr != last) {
        return std::nullopt;
    }
    // Six digits gain an opaque last byte, so both forms unpack alike: ff8000 becomes ff8000ff.
    if (text.size() == 6) bits = bits << 8 | 0xff;
    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace korvane
