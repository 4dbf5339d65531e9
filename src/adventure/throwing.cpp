/*
 * Lets the hero carry or drag one object at a time, tied to the hero's body by a joint. onFrame
 * turns a press into a mark on the next physics step, and whileOverlapping takes what it touches
 * in that step, or at once while the hold control is down. heldObj is the state the rest branches
 * on: LiftPickup and GrabPushable set it, and letGo clears it for throws and drops alike.
 */
#include "adventure/throwing.h"

#include "adventure/conventions.h"
#include "adventure/player_move.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/input/controls.h"
#include "engine/physics/body.h"
#include "engine/physics/physics.h"
#include "engine/scene/description.h"

namespace korvane {
namespace {

namespace tags = adventure_tags;

// Lifted at 12.0, a pickup ignores a press at 12.05 and is thrown by one at 12.2.
constexpr double shortestHold = 0.1;
// With the hold control still down, the object would otherwise be taken again in the next step,
// before it could leave.
constexpr double pauseAfterThrow = 0.2;
constexpr Vec3 grabBoxPlace{0, 0, 0.5F};

}  // namespace

void Throwing::describe(Description<Throwing>& type) {
    type.field("pickUpSound", &Throwing::pickUpSound);
    type.field("throwSound", &Throwing::throwSound);
    type.field("grabBox", &Throwing::grabBox);
    type.field("holdOffset", &Throwing::holdOffset);
    type.field("throwForce", &Throwing::throwForce);
    type.field("checkRadius", &Throwing::checkRadius);
    type.field("weightChange", &Throwing::weightChange);
    type.field("animator", &Throwing::animator);
    type.field("armsAnimationLayer", &Throwing::armsAnimationLayer);
    type.state("heldObj", &Throwing::heldObj);
}

void Throwing::onCreate() {
    aSource = object().getOrAdd<Speaker>();
    if (!grabBox) {
        grabBox = addSensor(object(), "grabBox", grabBoxPlace).object();
        log().warning("No grabBox object assigned to 'Throwing' script, one has been created and assigned for you");
    }
    playerMove = object().getOrAdd<PlayerMove>();
    // Kept because GrabPushable sets the speed to 0, and DropPushable needs the value to go back
    // to.
    defRotateSpeed = playerMove->rotateSpeed;
    if (animator) animator->setLayerWeight(armsAnimationLayer, 1);
}

void Throwing::onFrame() {
    auto& controls = service<Controls>();
    const bool pressed = controls.pressed(control::grab);
    if (holds(tags::pickup)) {
        const bool asked = pressed || controls.pressed(control::holdGrab);
        if (asked && clock().now() > timeOfPickup + shortestHold) ThrowPickup();
    } else if (holds(tags::pushable)) {
        if (pressed || controls.released(control::holdGrab)) {
            DropPushable();
        } else if (!joint) {
            DropPushable();
            log().info(
                "'Pushable' object dropped because the 'holdingBreakForce' or 'holdingBreakTorque' was exceeded");
        }
    } else {
        playerMove->rotateSpeed = defRotateSpeed;  // A block may have been destroyed in the hero's hands.
        // Pressed at step 41, this marks step 42. whileOverlapping tests for equality, so a press
        // that finds nothing lapses after that step.
        if (pressed) grabbingStep = clock().steps() + 1;
    }

    if (!animator) return;
    animator->setFlag("HoldingPickup", holds(tags::pickup));
    animator->setFlag("HoldingPushable", holds(tags::pushable));
}

void Throwing::whileOverlapping(Collider& other) {
    const bool asked = clock().steps() == grabbingStep || service<Controls>().held(control::holdGrab);
    // The test of heldObj also keeps a second object, touched in the same step, from being taken
    // as well.
    if (!asked || heldObj || clock().now() <= timeOfThrow + pauseAfterThrow) return;

    if (other.object().tag() == tags::pickup) LiftPickup(other);
    if (other.object().tag() == tags::pushable) GrabPushable(other);
}

void Throwing::LiftPickup(Collider& other) {
    // Half the hero's height plus the object's thickness: 1 and 0.5 put it 1.5 above the hero's
    // position, before holdOffset is added.
    const float aboveHead = get<Collider>()->bounds().halfSize.y + other.volume().thickness();
    const Vec3 holdPos = object().position() + object().rotation() * holdOffset + axis::up * aboveHead;
    // With anything in the way the lift is given up before any state changes, so a later step can
    // try again.
    if (!service<Physics>().within(holdPos, checkRadius).empty()) return;

    heldObj = other.object();
    Body& body = *heldObj->get<Body>();
    body.jumpTo(holdPos);
    body.setVelocity(get<Body>()->velocity());
    heldObj->setRotation(object().rotation());
    AddJoint();
    // At 0.3 a mass of 10 becomes 3 while it is held. ThrowPickup divides by the same factor, so
    // weightChange must not be 0 or change in between.
    body.mass *= weightChange;
    timeOfPickup = clock().now();
}

void Throwing::GrabPushable(Collider& other) {
    heldObj = other.object();
    AddJoint();
    playerMove->rotateSpeed = 0;
}

void Throwing::ThrowPickup() {
    if (holds(tags::pushable)) {
        DropPushable();
        return;
    }
    aSource->playOnce(throwSound);
    if (!heldObj) return;

    Body& body = *heldObj->get<Body>();
    body.mass /= weightChange;
    body.changeVelocity(heldObj->rotation() * throwForce);
    letGo();
}

void Throwing::DropPushable() {
    playerMove->rotateSpeed = defRotateSpeed;
    letGo();
}

void Throwing::AddJoint() {
    aSource->playOnce(pickUpSound);
    joint = heldObj->add<Joint>([this](Joint& added) { added.to = get<Body>(); });
}

void Throwing::letGo() {
    if (joint) joint->removeComponent();
    heldObj = nullptr;
    // Set after a drop too, so the pause before the next grab follows both.
    timeOfThrow = clock().now();
}

}  // namespace korvane
