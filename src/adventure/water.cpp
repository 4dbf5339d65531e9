/*
 * Pushes every body in the trigger by its depth and swaps its drags for those of the water while
 * it is inside. onOverlapBegin saves the old drags in dragStore and onOverlapEnd takes them out
 * again, so both must agree, through slows, on which objects are affected.
 */
#include "adventure/water.h"

#include "adventure/conventions.h"
#include "engine/audio/audio.h"
#include "engine/physics/body.h"
#include "engine/scene/description.h"

namespace korvane {
namespace {

/// The speed at which a splash is heard in full.
constexpr float loudestSplash = 5;
/// Above this depth the lift fades out, and above the surface it pulls down.
constexpr float fullLiftDepth = 0.4F;
constexpr float liftPerDepth = 2;
constexpr float usualAngularDrag = 0.05F;

}  // namespace

void Water::describe(Description<Water>& type) {
    type.field("splashSound", &Water::splashSound);
    type.field("force", &Water::force);
    type.field("effectPlayerDrag", &Water::effectPlayerDrag);
    type.field("resistance", &Water::resistance);
    type.field("angularResistance", &Water::angularResistance);
}

void Water::onCreate() {
    insistOnTag(*this, adventure_tags::water,
                "'Water' script attached to an object not tagged 'Water', it been assigned the tag 'Water'");
    get<Collider>()->trigger = true;
}

void Water::onOverlapBegin(Collider& other) {
    const auto body = other.get<Body>();
    // A body at speed 2.5 splashes at half volume. What has no body is heard in full.
    const float volume = body ? std::min(1.F, glm::length(body->velocity()) / loudestSplash) : 1;
    service<Audio>().playAt(splashSound, other.object().position(), volume);
    if (!body || !slows(other.object())) return;

    // Keeps an entry that is already there. Overwriting it on a second begin would save the
    // water's own drags as the body's.
    dragStore.try_emplace(body->id(), Drags{body->drag, body->angularDrag});
    body->drag = resistance;
    body->angularDrag = angularResistance;
}

void Water::whileOverlapping(Collider& other) {
    const auto body = other.get<Body>();
    if (!body) return;
    // Takes the object's position as the middle of its bounds: a position of 3 and a half size of
    // 2 put the surface at 5.
    const float surface = object().position().y + get<Collider>()->bounds().halfSize.y;
    const float depth = surface - other.object().position().y;
    body->push(depth > fullLiftDepth ? force : force * liftPerDepth * depth);
}

void Water::onOverlapEnd(Collider& other) {
    const auto body = other.get<Body>();
    if (!body || !slows(other.object())) return;

    // Removes the entry as well, so that the next visit saves the drags of that time.
    const auto stored = dragStore.extract(body->id());
    if (!stored) log().info("Object left water: couldn't get drag values, restored to defaults");
    const Drags drags = stored ? stored.mapped() : Drags{0, usualAngularDrag};
    body->drag = drags.linear;
    body->angularDrag = drags.angular;
}

bool Water::slows(const Object& swimmer) const {
    return effectPlayerDrag || !isPlayer(swimmer);
}

}  // namespace korvane
