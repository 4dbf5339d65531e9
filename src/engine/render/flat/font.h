#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/scene/service.h"

namespace korvane {

class Application;

/// The game's one typeface, named by the setting `font`. Lengths are in ems.
class Font final : public Service {
public:
    static constexpr float lineHeight = 1.15F;
    /// Pixels to an em in a distance field, and how many of them the field reaches either side of the edge.
    static constexpr int fieldEm = 48;
    static constexpr int fieldSpread = 10;

    /// A glyph as distances to its edge, top row first: 128 on the edge, more inside.
    struct DistanceField {
        glm::ivec2 size{0};
        glm::ivec2 corner{0};  ///< The bottom left, in field pixels from the pen.
        std::vector<std::uint8_t> distances;
    };

    explicit Font(Application& app);
    ~Font() override;

    float advance(char32_t letter);
    float capitalHeight() const { return capitals; }
    DistanceField distanceField(char32_t letter);

private:
    struct Face;
    std::unique_ptr<Face> face;
    std::unordered_map<char32_t, float> advances;
    float capitals = 0;
};

}  // namespace korvane
