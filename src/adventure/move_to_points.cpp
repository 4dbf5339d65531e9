/*
 * Moves an object from waypoint to waypoint with a rest at each. `onFrame` notices arrivals and
 * picks the next target for both kinds of mover; enemies are then steered through `EnemyAI`, while
 * platforms are shifted in `onStep`. With no waypoints `travelling()` stays false, so neither a
 * move nor a choice of target takes place.
 */
#include "adventure/move_to_points.h"

#include "adventure/enemy.h"
#include "adventure/tags.h"
#include "engine/physics/body.h"
#include "engine/scene/description.h"

namespace korvane {
namespace {

constexpr float arrivalDistance = 0.3F;
// Smaller than `arrivalDistance`, so that an enemy counts as arrived before it is close enough to
// stop.
constexpr float walkerStopDistance = 0.1F;

}  // namespace

void MoveToPoints::describe(Description<MoveToPoints>& type) {
    type.field("speed", &MoveToPoints::speed);
    type.field("delay", &MoveToPoints::delay);
    type.field("movementType", &MoveToPoints::movementType);
    type.state("currentWp", &MoveToPoints::currentWp);
}

void MoveToPoints::onCreate() {
    if (object().tag() == adventure_tags::enemy) {
        enemyAI = object().getOrAdd<EnemyAI>();
    } else {
        Body& rigid = object().getOrAdd<Body>();
        // `onStep` sets the position itself, so forces and weight must not move the platform as
        // well.
        rigid.kinematic = true;
        rigid.gravity = false;
    }
    for (const auto& child : std::vector(object().children())) {
        if (child->tag() != adventure_tags::waypoint) continue;
        waypoints.push_back(child);
        // Waypoints must stay where they are; as children they would travel along with the object
        // and never come nearer.
        child->setParent(nullptr);
    }
    if (waypoints.empty()) {
        log().error(
            "No waypoints found for 'MoveToPoints' script. To add waypoints: add child gameObjects with the tag "
            "'Waypoint'");
    }
}

void MoveToPoints::onFrame() {
    if (arrived && clock().now() > arrivalTime + delay) {
        arrived = false;
        chooseNextWaypoint();
    } else if (travelling() && glm::distance(object().position(), nextPlace()) < arrivalDistance) {
        arrived = true;
        arrivalTime = clock().now();
    }
    if (!enemyAI) return;
    if (travelling()) enemyAI->walkTo(nextPlace(), walkerStopDistance);
    enemyAI->showMoving(travelling());
}

void MoveToPoints::onStep() {
    if (enemyAI || !travelling()) return;
    object().setPosition(moveTowards(object().position(), nextPlace(), speed * clock().delta()));
}

void MoveToPoints::chooseNextWaypoint() {
    const int last = static_cast<int>(waypoints.size()) - 1;
    switch (movementType) {
        case MovementType::PlayOnce:
            // With three waypoints the index goes from 2 to 3, past the last, which also makes
            // `travelling()` false.
            if (++currentWp > last) setEnabled(false);
            break;
        case MovementType::Loop: currentWp = currentWp == last ? 0 : currentWp + 1; break;
        case MovementType::PingPong:
            // The direction changes only at the ends, so three waypoints give 0, 1, 2, 1, 0. A
            // single one has index 0 and `last` 0, and `std::min` keeps it there.
            if (currentWp == 0 || currentWp == last) forward = currentWp == 0;
            currentWp = std::min(last, currentWp + (forward ? 1 : -1));
            break;
    }
}

}  // namespace korvane
