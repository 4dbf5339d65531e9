#pragma once

#include <string>
#include <string_view>

namespace korvane {

/// For the protocols that count text in 16-bit units. Bytes that are not UTF-8 become U+FFFD.
std::u16string toUtf16(std::string_view text);
/// The first half of a surrogate pair at the very end, as cutting a text leaves it, is dropped.
std::string fromUtf16(std::u16string_view units);

}  // namespace korvane
