#pragma once

#include "engine/scene/component.h"

namespace korvane {

class Picture;

/// One row of the achievements screen.
class achievementManager final : public Component {
public:
    static void describe(Description<achievementManager>& type);

    /// Shows it as completed.
    void CheckAchivs();

private:
    Ref<Object> Indicator;
    Ref<Object> gemIndicator, expIndicator, diagonalIndicator, rewardIndicator;
    Ref<Picture> badgeIndicator;
};

}  // namespace korvane
