#pragma once

#include <array>
#include <string_view>

#include "engine/color.h"

namespace korvane {

/// A small flat picture in the world: a particle, or a shadow.
struct Speck {
    enum class Form { Glow, Puff, Spark, Ring, Chunk, Star, Plus, Disc };
    /// Upright toward the eye, level on the ground, or toward the eye and long in the way it moves.
    enum class Facing { Eye, Up, Motion };

    Form form;
    Facing facing;
    Vec3 position;
    float radius;
    Color color;
    float glow = 0;   ///< From 0, which covers what is behind, to 1, which only adds light.
    float angle = 0;  ///< Degrees.
    Vec3 velocity{0};
};

constexpr std::array<std::string_view, 8> enumNames(Speck::Form) {
    return {"glow", "puff", "spark", "ring", "chunk", "star", "plus", "disc"};
}

constexpr std::array<std::string_view, 3> enumNames(Speck::Facing) {
    return {"eye", "up", "motion"};
}

}  // namespace korvane
