/*
 * Computes a particle afresh from its random numbers and its age, with no state kept between
 * frames. The generator comes by value, so passing the same one with a growing age follows one
 * particle along its path. The order of the draws is therefore part of the result: a draw added or
 * moved changes the values after it.
 */
#include "engine/render/emitter.h"

#include <limits>

#include "engine/scene/description.h"

namespace korvane {
namespace {

template <class T>
T along(const std::vector<T>& keys, float progress) {
    // From here on there are at least two keys, so the subtraction of 2 below cannot wrap around.
    if (keys.size() < 2) return keys.empty() ? T() : keys.front();
    const float place = progress * static_cast<float>(keys.size() - 1);
    // With three keys, a progress of 0.75 gives place 1.5, halfway between keys 1 and 2. The cap
    // lets a progress of 1 end on the last key instead of reading past it.
    const std::size_t key = std::min(static_cast<std::size_t>(place), keys.size() - 2);
    return blend(keys[key], keys[key + 1], place - static_cast<float>(key));
}

/// Of length 1, and only along the axes that `reach` has.
Vec3 anyDirection(Random& random, Vec3 reach) {
    // Even heights with even angles cover a sphere evenly, where two even angles would crowd the
    // poles.
    const float height = random.between(-1, 1);
    const float angle = glm::radians(random.between(0, 360));
    const float level = std::sqrt(1 - height * height);
    return normalized(Vec3(level * std::cos(angle), height, level * std::sin(angle)) * glm::sign(reach));
}

}  // namespace

void Emitter::describe(Description<Emitter>& type) {
    type.field("form", &Emitter::form);
    type.field("facing", &Emitter::facing);
    type.field("burst", &Emitter::burst);
    type.field("rate", &Emitter::rate);
    type.field("delay", &Emitter::delay);
    type.field("duration", &Emitter::duration);
    type.field("life", &Emitter::life);
    type.field("trails", &Emitter::trails);
    type.field("at", &Emitter::at);
    type.field("area", &Emitter::area);
    type.field("speed", &Emitter::speed);
    type.field("spread", &Emitter::spread);
    type.field("rise", &Emitter::rise);
    type.field("drag", &Emitter::drag);
    type.field("gravity", &Emitter::gravity);
    type.field("spin", &Emitter::spin);
    type.field("size", &Emitter::size);
    type.field("color", &Emitter::color);
    type.field("vary", &Emitter::vary);
    type.field("glow", &Emitter::glow);
}

float Emitter::span() const {
    if (rate > 0 && duration <= 0) return std::numeric_limits<float>::infinity();
    return delay + duration + life.y;
}

std::optional<Speck> Emitter::particle(Random random, float age) const {
    const float lifetime = random.between(life.x, life.y);
    if (age < 0 || age >= lifetime) return std::nullopt;

    const Vec3 side = anyDirection(random, area);
    // The root spreads births evenly over a level disc; a plain factor would crowd them in the
    // middle.
    const Vec3 birthplace = at + side * area * std::sqrt(random.unit());
    Vec3 launch = anyDirection(random, spread) * spread;
    launch *= random.between(speed.x, speed.y);
    launch.y += random.between(rise.x, rise.y);

    const float speedLeft = std::exp(-drag * age);
    // Speed decays exponentially, and flight is the integral of that decay. With a drag of 2 at
    // age 1, 0.135 of the speed is left and the flight is 0.43 seconds' worth. Without drag the
    // formula would divide by zero.
    const float flight = drag > 0 ? (1 - speedLeft) / drag : age;
    Vec3 position = birthplace + launch * flight - axis::up * (gravity * age * age / 2);
    if (gravity > 0) position.y = std::max(position.y, 0.0F);

    const float radius = along(size, age / lifetime) * (1 + random.between(-vary, vary));
    const float startAngle = spin > 0 ? random.between(0, 360) : 0;
    const float angle = startAngle + random.between(-spin, spin) * age;
    return Speck{form,
                 facing,
                 position,
                 radius,
                 along(color, age / lifetime),
                 glow,
                 angle,
                 launch * speedLeft - axis::up * (gravity * age)};
}

}  // namespace korvane
