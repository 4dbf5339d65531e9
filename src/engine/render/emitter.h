#pragma once

#include <vector>

#include "base/random.h"
#include "engine/render/speck.h"

namespace korvane {

template <class T>
class Description;

/// One kind of particle in an effect. A `Vec2` here is a range to draw from; times are seconds.
struct Emitter {
    static void describe(Description<Emitter>& type);

    /// Seconds from the start until its last particle is gone; infinite for a stream without end.
    float span() const;
    /// A particle `age` seconds after its birth, from the emitter's origin. Its `random` numbers decide all of it.
    std::optional<Speck> particle(Random random, float age) const;

    Speck::Form form = Speck::Form::Puff;
    Speck::Facing facing = Speck::Facing::Eye;
    int burst = 0;   ///< Particles at once, after `delay`.
    float rate = 0;  ///< Particles a second, after `delay`.
    float delay = 0;
    float duration = 0;  ///< Of the stream; 0 is for ever.
    Vec2 life{1};
    bool trails = false;  ///< Particles stay where they were born when the object moves on.

    Vec3 at{0};
    Vec3 area{0};       ///< Half-extents of the ellipsoid in which particles are born.
    Vec2 speed{0};      ///< Outward, in any direction that `spread` allows.
    Vec3 spread{1};     ///< Scales that direction: [1, 0, 1] keeps it level.
    Vec2 rise{0};       ///< Upward speed on top of that.
    float drag = 0;     ///< Per second.
    float gravity = 0;  ///< What falls comes to rest at the height of the object.
    float spin = 0;     ///< Up to this many degrees a second either way, from any angle.

    // These two run evenly through a particle's life.
    std::vector<float> size{1};  ///< The radius.
    std::vector<Color> color{Color()};
    float vary = 0;  ///< Sizes differ by up to this part.
    float glow = 0;  ///< As in `Speck`.
};

}  // namespace korvane
