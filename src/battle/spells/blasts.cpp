// The spells that go off once: the three that the king throws, the bomb and the ufo.
#include <numbers>

#include "battle/spells/spell.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/ui/picture.h"
#include "units/vulnerable.h"

namespace korvane {
namespace {

constexpr float firingAngle = std::numbers::pi_v<float> / 4;
constexpr float redHalfAnimationSpeed = 2;
constexpr float blueHalfAnimationSpeed = 0.5F;

/// The arc of a throw between two points of the ground.
class Arc {
public:
    Arc(Vec3 from, Vec3 to, float gravity) : origin(from), pull(-axis::up * gravity) {
        const float distance = glm::distance(from, to);
        const float speed = std::sqrt(distance * gravity / std::sin(2 * firingAngle));
        const float ahead = speed * std::cos(firingAngle);
        const float upward = speed * std::sin(firingAngle);
        launch = normalized(to - from) * ahead + axis::up * upward;
        flightDuration = ahead > 0 ? distance / ahead : 0;
    }

    Vec3 positionAt(float time) const { return origin + launch * time + pull * (time * time / 2); }
    Vec3 velocityAt(float time) const { return launch + pull * time; }

    float flightDuration = 0;

private:
    Vec3 origin;
    Vec3 pull;
    Vec3 launch{0};
};

void setFieldDark(const Scene& scene, bool dark) {
    if (const auto overlay = scene.find<Picture>(names::screenBlock)) overlay->setEnabled(dark);
}

}  // namespace

void magicAttack::beginFlight() {
    if (arrowTarget.z != 0) calcSpeed = arrowTarget.z > 0 ? redHalfAnimationSpeed : blueHalfAnimationSpeed;
    if (animator) animator->speed = calcSpeed;
    flight.stop();
    flight = start(launchProjectile());
}

Routine magicAttack::launchProjectile() {
    const Arc arc(scene().find(names::towersOf(side).king)->position(), arrowTarget, gravity);
    const Ref<Collider> body = get<Collider>();
    body->setEnabled(false);
    object().setPosition(arc.positionAt(0));

    float flown = 0;  // seconds
    do {
        object().setRotation(lookRotation(arc.velocityAt(flown)));
        co_await nextFrame;
        flown = std::min(flown + clock().delta(), arc.flightDuration);
        object().setPosition(arc.positionAt(flown));
        // It passes through its own king and all else on the way, until a burst would well cover its aim.
        if (glm::distance(object().position(), arrowTarget) < radius / 2) body->setEnabled(true);
    } while (flown < arc.flightDuration);
}

void magicAttack::burstOn(Object& body) {
    const std::string& tag = body.tag();
    if (destroyed || !(tags::isArea(tag) || tags::isUnit(tag) || tag == tags::tower)) return;
    giveDamageAll();
    hitSoundPlay();
}

void magicAttack::explode() {
    playSound();
    explosion->show();
    giveDamageAll();
}

void magicAttack::darkenField() {
    setFieldDark(scene(), true);
}

/// After the strike, or before it when its owner leaves the battle.
void magicAttack::brightenField() {
    setFieldDark(scene(), false);
}

void magicAttack::ufo() {
    for (const std::string_view tag : tags::units) {
        for (const auto& unit : scene().findAllByTag(tag)) {
            if (unit->layer() == layers.enemyLayer) unit->broadcast("decreaseHealth", purgeDamage);
        }
    }
    hitSoundPlay();
}

void magicAttack::giveDamageAll() {
    if (view().isMine()) inRadius(layers.enemies()).hurt(crownDamage, damage);
}

void magicAttack::hitSoundPlay() {
    if (std::exchange(destroyed, true)) return;
    playSound();
    showSmoke();
    object().remove();
}

}  // namespace korvane
