#pragma once

#include <utility>

#include "engine/math.h"
#include "engine/scene/service.h"

namespace korvane {

enum class ScreenOrientation { Portrait, Landscape };

/// The surface that the game is drawn on. Screen points are pixels from its bottom left corner.
/// A window follows what is asked for here; without one, this is all there is.
class Screen final : public Service {
public:
    Vec2 size{540, 960};
    bool keepAwake = false;

    ScreenOrientation orientation() const { return turned; }
    void setOrientation(ScreenOrientation wanted) {
        if (std::exchange(turned, wanted) != wanted) std::swap(size.x, size.y);
    }

private:
    ScreenOrientation turned = ScreenOrientation::Portrait;
};

}  // namespace korvane
