/*
 * Rebuilds an effect's particles from the clock, the emitters and the component's id whenever they
 * are gathered. `play` and `stop` merely set times that the other methods compare with.
 * `onLateFrame` records the path that trailing emitters need and removes a finished one-time
 * effect.
 */
#include "engine/render/particles.h"

#include <algorithm>

#include "engine/scene/description.h"
#include "engine/scene/roster.h"

namespace korvane {

void Particles::describe(Description<Particles>& type) {
    type.field("emitters", &Particles::emitters);
    type.field("tint", &Particles::tint);
    type.field("once", &Particles::once);
    type.method("play", &Particles::play);
    type.method("stop", &Particles::stop);
}

void Particles::onEnable() {
    service<Roster<Particles>>().join(*this);
    play();
}

void Particles::onDisable() {
    service<Roster<Particles>>().leave(*this);
}

void Particles::play() {
    startedAt = clock().now();
    stoppedAfter = std::numeric_limits<float>::infinity();
    // Otherwise new trails could start where the object was during the last play.
    path.clear();
}

void Particles::stop() {
    // The first stop counts: stopping at 3 and again at 5 leaves 3.
    stoppedAfter = std::min(stoppedAfter, elapsed());
}

void Particles::onLateFrame() {
    const float now = elapsed();
    float memory = 0;
    bool over = true;
    for (const Emitter& emitter : emitters) {
        if (emitter.trails) memory = std::max(memory, emitter.life.y);
        // A stop at 2 with a `life.y` of 1.5 ends an emitter by 3.5, even if its span is 10.
        over = over && now >= std::min(emitter.span(), stoppedAfter + emitter.life.y);
    }
    if (once && over) object().remove();
    if (memory == 0) return;

    // The loop below keeps one footprint at or before the oldest time needed, so that `positionAt`
    // has something to blend from.
    path.push_back({now, object().drawnMatrix()[3]});
    while (path.size() > 1 && path[1].time <= now - memory) path.pop_front();
}

Vec3 Particles::positionAt(float time) const {
    // Finds the first footprint later than `time`. Between footprints at 1.0 and 1.2, a time of
    // 1.05 blends by 0.25; the divisor cannot be zero, as `last` is never later than `time`.
    const auto next = std::ranges::upper_bound(path, time, {}, &Footprint::time);
    if (next == path.end()) return object().drawnMatrix()[3];
    if (next == path.begin()) return next->position;
    const Footprint& last = next[-1];
    return blend(last.position, next->position, (time - last.time) / (next->time - last.time));
}

void Particles::gather(std::vector<Speck>& specks) const {
    const float now = elapsed();
    const Mat4 pose = object().drawnMatrix();
    const float scale = glm::length(pose[0]);
    Random seeds(id());
    for (const Emitter& emitter : emitters) {
        // Drawn for each emitter in turn, so a particle keeps its random traits from frame to
        // frame.
        const std::uint64_t seed = seeds.next();
        const auto add = [&](int number, float birth) {
            auto speck = emitter.particle(Random(Random(seed + number).next()), now - birth);
            if (!speck || birth > stoppedAfter) return;
            speck->position = (emitter.trails ? positionAt(birth) : Vec3(pose[3])) + speck->position * scale;
            speck->radius *= scale;
            speck->color = speck->color * tint;
            specks.push_back(*speck);
        };
        // A burst counts down from -1, so its particles share no number with the stream, which
        // counts up from 0.
        for (int number = 0; number < emitter.burst; ++number) add(-1 - number, emitter.delay);
        if (emitter.rate <= 0) continue;

        const float running = now - emitter.delay;
        const float newest = emitter.duration > 0 ? std::min(running, emitter.duration) : running;
        // Skips those that have outlived `life.y`: at a rate of 10, running for 5 with a `life.y`
        // of 2, numbers 30 to 50 are tried, or 30 to 40 if the duration is 4.
        const auto first = static_cast<int>(std::max(0.0F, running - emitter.life.y) * emitter.rate);
        for (int number = first; static_cast<float>(number) <= newest * emitter.rate; ++number) {
            add(number, emitter.delay + static_cast<float>(number) / emitter.rate);
        }
    }
}

}  // namespace korvane
