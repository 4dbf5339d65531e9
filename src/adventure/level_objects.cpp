/*
 * Hurts whoever touches a hazard, scatters and removes objects, and shows hints near the hero,
 * each as a separate component driven by the engine's callbacks. A hazard hands matching victims
 * to the `DealDamage` on its own object, which `onCreate` must have fetched before the first hit.
 * Hints start hidden and follow the hero into and out of the trigger.
 */
#include "adventure/level_objects.h"

#include "adventure/conventions.h"
#include "adventure/health.h"
#include "engine/audio/audio.h"
#include "engine/physics/body.h"
#include "engine/scene/description.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace korvane {
namespace {

// Draws points from the cube around the unit ball until one lies within the ball: (1, 1, 0) has
// length 1.41 and is drawn again. The result can have any length up to 1.
Vec3 insideUnitSphere(Random& random) {
    while (true) {
        const Vec3 point{random.between(-1, 1), random.between(-1, 1), random.between(-1, 1)};
        if (glm::length(point) <= 1) return point;
    }
}

}  // namespace

void Hazard::describe(Description<Hazard>& type) {
    type.field("pushForce", &Hazard::pushForce);
    type.field("pushHeight", &Hazard::pushHeight);
    type.field("damage", &Hazard::damage);
    type.field("triggerEnter", &Hazard::triggerEnter);
    type.field("collisionEnter", &Hazard::collisionEnter);
    type.field("effectedTags", &Hazard::effectedTags);
    type.field("hitSound", &Hazard::hitSound);
}

void Hazard::onCreate() {
    aSource = object().getOrAdd<Speaker>();
    aSource->playOnEnable = false;
    dealDamage = object().getOrAdd<DealDamage>();
}

void Hazard::onCollisionBegin(const Collision& collision) {
    if (collisionEnter && hit(collision.other.object())) aSource->playOnce(hitSound);
}

void Hazard::onOverlapBegin(Collider& other) {
    if (triggerEnter) hit(other.object());
}

bool Hazard::hit(Object& victim) {
    for (const std::string& tag : effectedTags) {
        if (tag == victim.tag()) dealDamage->Attack(victim, damage, pushHeight, pushForce);
    }
    // Rests on the tags alone: a flashing victim keeps its health but still gives true, so
    // `onCollisionBegin` plays the sound.
    return hasAnyTag(victim, effectedTags);
}

void DestroyObject::describe(Description<DestroyObject>& type) {
    type.field("destroySound", &DestroyObject::destroySound);
    type.field("delay", &DestroyObject::delay);
    type.field("destroyChildren", &DestroyObject::destroyChildren);
    type.field("pushChildAmount", &DestroyObject::pushChildAmount);
}

void DestroyObject::onStart() {
    // Walks a copy, because detaching a child changes the object's own list.
    for (const auto& child : std::vector(object().children())) {
        if (!destroyChildren) child->setParent(nullptr);
        const auto body = child->get<Body>();
        if (!body || pushChildAmount == 0) continue;
        // The push grows with the distance: a child 2 units from the centre with an amount of 3 is
        // pushed outwards by 6.
        body->push((child->position() - object().position()) * pushChildAmount);
        body->twist(insideUnitSphere(rng()));
    }
    // Played at a place and not by a speaker of this object, which may be gone at once with a
    // delay of 0.
    service<Audio>().playAt(destroySound, object().position());
    object().removeAfter(delay);
}

void DemoTextFade::onOverlapBegin(Collider& other) {
    if (isPlayer(other.object())) showTexts(true);
}

void DemoTextFade::onOverlapEnd(Collider& other) {
    if (isPlayer(other.object())) showTexts(false);
}

void DemoTextFade::showTexts(bool shown) {
    // The texts may stand on a canvas of their own under the object.
    const std::function<void(const Object&)> show = [&](const Object& parent) {
        for (const auto& child : parent.children()) {
            if (const auto text = child->get<Label>()) text->setEnabled(shown);
            if (const auto plate = child->get<Picture>()) plate->setEnabled(shown);
            // Only a canvas is entered, so labels deeper under a plain child keep their state.
            if (child->get<Canvas>()) show(*child);
        }
    };
    show(object());
}

}  // namespace korvane
