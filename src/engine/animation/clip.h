#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/data.h"
#include "engine/math.h"

namespace korvane {

/// How far one limb is from its rest.
struct LimbPose {
    Vec3 move{0};
    Vec3 rot{0};  ///< Degrees, added to the angles at rest.
    Vec3 scale{1};
};

LimbPose blend(const LimbPose& from, const LimbPose& to, float amount);

/// One entry for each limb of a model; an empty pose is the rest.
using Pose = std::vector<LimbPose>;

/// A smooth path through keys that never overshoots them.
class Curve {
public:
    Curve() = default;
    /// `keys` is a map from phase to value, or a list of values spread evenly.
    Curve(const Data& keys, bool loops, bool linear);

    bool empty() const { return keys.empty(); }
    Vec3 at(float phase, Vec3 withoutKeys) const;

private:
    struct Key {
        float phase;
        Vec3 value;
        Vec3 slope;
    };

    void findSlopes(bool loops);

    std::vector<Key> keys;
    bool linear = false;
};

/// Keyframes for some limbs. Time inside a clip is its phase, from 0 to 1, so that only `length` sets its tempo.
struct Clip {
    struct Track {
        std::string limbName;
        int limb;
        Curve move;
        Curve rot;
        Curve scale;
    };
    /// Calls a method by name when the clip passes `phase`.
    struct Event {
        float phase;
        std::string method;
        std::string argument;
    };

    static Clip read(const Data& data, std::span<const std::string> limbNames);

    /// Sets the limbs that have a track, and leaves the others.
    void sample(float phase, Pose& pose) const;

    float length = 1;  ///< Seconds.
    bool loops = false;
    std::vector<Track> tracks;
    std::vector<Event> events;
};

}  // namespace korvane
