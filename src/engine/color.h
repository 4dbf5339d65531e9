#pragma once

#include <optional>
#include <string_view>

#include "engine/math.h"

namespace korvane {

/// Red, green, blue and opacity, each from 0 to 1. White unless told otherwise.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    /// Reads RRGGBB or RRGGBBAA, with or without a leading '#'.
    static std::optional<Color> fromHex(std::string_view text);

    Vec4 vector() const { return {r, g, b, a}; }
    Color withOpacity(float opacity) const { return {r, g, b, opacity}; }
    Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;
};

inline Color blend(const Color& a, const Color& b, float t) {
    const Vec4 mixed = blend(a.vector(), b.vector(), t);
    return {mixed.r, mixed.g, mixed.b, mixed.a};
}

}  // namespace korvane
