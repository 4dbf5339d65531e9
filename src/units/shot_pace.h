#pragma once

#include <algorithm>

namespace korvane {

/// How many shots a shooter takes, on each client: no more than it can fire at its fastest, with a few in hand for a
/// line that delivers several at once after a loss.
class ShotPace {
public:
    /// Whether a shot at `now` keeps, on average, to `interval` seconds between shots.
    bool allows(double now, float interval) {
        credit = std::min(shotsInHand, credit + (now - last) / interval);
        last = now;
        if (credit < 1) return false;
        credit -= 1;
        return true;
    }

private:
    static constexpr double shotsInHand = 3;

    double credit = shotsInHand;
    double last = 0;
};

/// Of a shot that a copy of its shooter receives: the copy follows its owner's a moment late, and may stand so much
/// farther off, in world units.
constexpr float copyLag = 6;

}  // namespace korvane
