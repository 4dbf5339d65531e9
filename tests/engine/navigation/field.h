#pragma once

#include <string_view>

namespace korvane {

/// Two banks, two bridges and six towers, as templates for tests and benchmarks.
inline constexpr std::string_view testField = R"(
    test-field:
      WalkSurface:
        boxes:
          - {center: [0, -0.5, -23.5], size: [56, 1, 41]}
          - {center: [0, -0.5, 23.5], size: [56, 1, 41]}
          - {center: [-16, -0.5, 0], size: [6, 1, 8]}
          - {center: [16, -0.5, 0], size: [6, 1, 8]}
      children:
        side$number:
          each: [[-16, 0, -27], [16, 0, -27], [-16, 0, 27], [16, 0, 27]]
          at: $item
          Obstacle: {radius: 3}
        king$number: {each: [[0, 0, -37], [0, 0, 37]], at: $item, Obstacle: {radius: 4}}
    test-troop:
      Walker: {speed: 4, radius: 0.8}
      Body: {kinematic: true}
      Collider: {form: capsule, radius: 0.8, height: 3, center: [0, 1.5, 0]}
      Collider.sight: {form: sphere, radius: 6, trigger: true}
)";

}  // namespace korvane
