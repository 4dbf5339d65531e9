/*
 * Turns stick and button into the hero's running, jumping, swimming and bouncing. Each frame reads
 * the input and decides on jumps; each physics step finds the ground, then accelerates, turns and
 * brakes through `CharacterMotor`. The two share `direction`, `grounded`, `slope` and
 * `groundedCount`, so a frame works with the ground found by the latest step. Landing on something
 * goes through `standOn`, which handles steep slopes, enemies, quest combos and moving ground.
 */
#include "adventure/player_move.h"

#include "adventure/character_motor.h"
#include "adventure/conventions.h"
#include "adventure/enemy.h"
#include "adventure/health.h"
#include "adventure/quests.h"
#include "adventure/water.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/input/controls.h"
#include "engine/physics/physics.h"
#include "engine/scene/description.h"

namespace korvane {
namespace {

namespace tags = adventure_tags;

/// The stick moves the hero only when it is tilted further.
constexpr float deadZone = 0.7F;
constexpr float turnFactor = 5;
/// How far below the feet the ground may be.
constexpr float groundSlack = 0.05F;
// An idle hero slower than this on a gentle slope is stopped outright.
constexpr float creepingSpeed = 2;
constexpr float landingSeconds = 0.25F;
/// The falling speed at which a landing is heard in full.
constexpr float loudestLanding = 40;

}  // namespace

void PlayerMove::describe(Description<PlayerMove>& type) {
    type.field("sidescroller", &PlayerMove::sidescroller);
    type.field("floorChecks", &PlayerMove::floorChecks);
    type.field("animator", &PlayerMove::animator);
    type.field("jumpSound", &PlayerMove::jumpSound);
    type.field("landSound", &PlayerMove::landSound);
    type.field("accel", &PlayerMove::accel);
    type.field("airAccel", &PlayerMove::airAccel);
    type.field("decel", &PlayerMove::decel);
    type.field("airDecel", &PlayerMove::airDecel);
    type.field("rotateSpeed", &PlayerMove::rotateSpeed);
    type.field("airRotateSpeed", &PlayerMove::airRotateSpeed);
    type.field("maxSpeed", &PlayerMove::maxSpeed);
    type.field("slopeLimit", &PlayerMove::slopeLimit);
    type.field("slideAmount", &PlayerMove::slideAmount);
    type.field("movingPlatformFriction", &PlayerMove::movingPlatformFriction);
    type.field("jumpForce", &PlayerMove::jumpForce);
    type.field("secondJumpForce", &PlayerMove::secondJumpForce);
    type.field("thirdJumpForce", &PlayerMove::thirdJumpForce);
    type.field("swimJumpForce", &PlayerMove::swimJumpForce);
    type.field("jumpDelay", &PlayerMove::jumpDelay);
    type.field("jumpLeniancy", &PlayerMove::jumpLeniancy);
    type.state("grounded", &PlayerMove::grounded);
    type.state("onEnemyBounce", &PlayerMove::onEnemyBounce);
    type.state("position", [](const PlayerMove& hero) { return hero.object().position(); });
}

void PlayerMove::onCreate() {
    qm = questManager::of(scene());
    if (!floorChecks) {
        floorChecks = scene().createEmpty("FloorChecks", object());
        scene().createEmpty("Check1", floorChecks);
        log().warning("No 'floorChecks' assigned to PlayerMove script, so a single floorcheck has been created");
    }
    insistOnTag(*this, tags::player,
                "PlayerMove script assigned to object without the tag 'Player', tag has been assigned automatically");
    mainCam = scene().findByTag(tags::camera);
    rigid = object().getOrAdd<Body>();
    characterMotor = object().getOrAdd<CharacterMotor>();
    dealDamage = object().getOrAdd<DealDamage>();
    aSource = object().getOrAdd<Speaker>();
    // Taken last, once the fallback check exists. The list is a copy, so checks added later are
    // not used.
    floorCheckers = floorChecks->children();
}

void PlayerMove::onFrame() {
    JumpCalculations();
    readStick();
}

void PlayerMove::readStick() {
    auto& controls = service<Controls>();
    const Vec3 stick(controls.axis("Horizontal"), 0, controls.axis("Vertical"));
    // Only the camera's heading turns the stick, so a camera looking down does not steer the hero
    // into the ground. A sidescroller ignores the vertical axis.
    direction = sidescroller ? axis::right * stick.x : euler({0, heading(mainCam->rotation()), 0}) * stick;
}

void PlayerMove::JumpCalculations() {
    const bool pressed = service<Controls>().pressed(control::jump);
    // Comes before the ground test because swimming means not being grounded. Each press in water
    // kicks at once, without stages or a remembered press.
    if (pressed && swimming()) {
        Jump(swimJumpForce);
        return;
    }
    if (!grounded) {
        groundedCount = 0;
        if (pressed) airPressTime = clock().now();
        return;
    }
    groundedCount += clock().delta();
    const float rising = rigid->velocity().y;
    // Heard only shortly after touching down, not while a jump is already rising at 1 or more, and
    // not over another sound of the same speaker. A vertical speed of 20 gives a volume of 0.5.
    if (groundedCount < landingSeconds && rising < 1 && !aSource->playing()) {
        play(landSound, std::abs(rising) / loudestLanding);
    }
    // A press at 10.0 seconds with a leniency of 0.17 still causes a jump if the hero lands before
    // 10.17.
    const bool pressedEarly = airPressTime && clock().now() < *airPressTime + jumpLeniancy;
    if (slope < slopeLimit && (pressed || pressedEarly)) jumpInStages();
}

void PlayerMove::jumpInStages() {
    // The first jump is stage 0; one within `jumpDelay` of the landing is stage 1, and the next
    // quick one stage 2. Capping `onJump` at 1 keeps further quick jumps at stage 2, the last
    // entry of the array. Waiting longer starts from stage 0 again.
    const int stage = groundedCount < jumpDelay ? onJump + 1 : 0;
    onJump = std::min(stage, 1);
    Jump(std::array{jumpForce, secondJumpForce, thirdJumpForce}[stage]);
}

void PlayerMove::Jump(Vec3 jumpVelocity) {
    play(jumpSound, 1);
    // Clears the vertical speed so that the kick is not weakened by a fall or strengthened by a
    // rise, and keeps the run.
    rigid->setVelocity(rigid->velocity() * Vec3(1, 0, 1));
    rigid->kick(object().rotation() * jumpVelocity);
    // Uses up the remembered press; otherwise it could set off a second jump within the leniency.
    airPressTime.reset();
    // Gives the hero its weight back for the next step, even if it was held still on a slope.
    standingStill = false;
}

void PlayerMove::play(const Asset<Sound>& sound, float volume) {
    if (!sound) return;
    aSource->clip = sound;
    aSource->volume = volume;
    aSource->play();
}

void PlayerMove::onStep() {
    // Must come first, as it also refreshes `slope` and `movingObjSpeed`, which are used below.
    // `standingStill` then takes the weight away for one step only, unless `whileColliding` sets
    // it again.
    grounded = IsGrounded();
    // Even one step's weight would let the hero creep down a slope.
    rigid->gravity = !std::exchange(standingStill, false);

    // The motor wants a point to head for, not a direction: from (4, 0, 2) with direction (1, 0,
    // 0) that is (5, 0, 2).
    const Vec3 moveDirection = object().position() + direction;
    characterMotor->MoveTo(moveDirection, grounded || swimming() ? accel : airAccel, deadZone, true);
    if (rotateSpeed != 0 && direction != Vec3(0)) {
        characterMotor->RotateToDirection(moveDirection, (grounded ? rotateSpeed : airRotateSpeed) * turnFactor, true);
    }
    // The speed of the ground is added to the limit, so that riding is not braked: 9 on a platform
    // moving at 3 allows 12.
    characterMotor->ManageSpeed(grounded ? decel : airDecel, maxSpeed + glm::length(movingObjSpeed), true);

    if (!animator) return;
    animator->setNumber("DistanceToTarget", characterMotor->DistanceToTarget);
    animator->setFlag("Grounded", grounded);
    animator->setNumber("YVelocity", rigid->velocity().y);
}

// Does more than test: the first checker that finds solid ground sets `slope` and lets `standOn`
// act on it, and the rest are skipped, so one step never bounces twice. In the air `slope` keeps
// its last value.
bool PlayerMove::IsGrounded() {
    movingObjSpeed = Vec3(0);
    const float reach = get<Collider>()->bounds().halfSize.y + groundSlack;
    for (const auto& checker : floorCheckers) {
        const auto hit = service<Physics>().firstHit({checker->position(), -axis::up}, reach);
        if (!hit || hit->collider->trigger) continue;
        slope = angleBetween(hit->normal, axis::up);
        standOn(hit->collider->object());
        return true;
    }
    return false;
}

void PlayerMove::standOn(Object& ground) {
    const std::string& tag = ground.tag();
    if (slope > slopeLimit && tag != tags::pushable) rigid->push(-axis::up * slideAmount);

    const bool falling = rigid->velocity().y < 0;
    if (falling && tag == tags::enemy) {
        bounceOn(ground);
        // Raised after the bounce, so `BouncedOn` runs while the count still holds only the
        // earlier bounces in the row.
        ++onEnemyBounce;
    } else {
        onEnemyBounce = 0;
    }
    const bool combo = falling && tag == tags::questEnemy;
    if (combo) bounceOn(ground);
    // Ground that gives no combo sends "uncombo", so a row of combos has to be made without
    // touching anything else.
    if (qm && qm->asksFor(QuestKind::Combos)) qm->setCounter(combo ? "combo" : "uncombo");

    if (tag == tags::movingPlatform || tag == tags::pushable) {
        movingObjSpeed = ground.get<Body>()->velocity() * Vec3(1, 0, 1);
        // Draws the hero along a little each step: ground moving at 2 adds 2 * 7.7 * 0.02, about
        // 0.31, in a step of 0.02 seconds.
        rigid->changeVelocity(movingObjSpeed * movingPlatformFriction * clock().delta());
    }
}

void PlayerMove::bounceOn(Object& enemy) {
    // Objects with either enemy tag must carry an `EnemyAI`. The attack costs 1 hit point and does
    // not push.
    enemy.get<EnemyAI>()->BouncedOn();
    dealDamage->Attack(enemy, 1, 0, 0);
}

void PlayerMove::onOverlapBegin(Collider& other) {
    // A count and not a flag, so leaving one of two overlapping waters does not end the swimming.
    if (other.get<Water>()) ++watersAround;
}

void PlayerMove::onOverlapEnd(Collider& other) {
    if (other.get<Water>()) --watersAround;
}

void PlayerMove::whileColliding(const Collision& collision) {
    // Tagged ground, such as a moving platform, is left out because it may have to carry the hero.
    if (collision.other.object().tag() != Object::noTag || !grounded || direction != Vec3(0)) return;
    if (slope >= slopeLimit || glm::length(rigid->velocity()) >= creepingSpeed) return;
    rigid->setVelocity(Vec3(0));
    standingStill = true;
}

}  // namespace korvane
