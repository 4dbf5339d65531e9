#include "engine/navigation/crowd.h"

#include <glm/gtc/type_ptr.hpp>

namespace korvane {
namespace {

constexpr auto stepSeconds = static_cast<float>(Clock::stepSeconds);
constexpr int mostWalkers = 1500;
/// Sizes Detour's grid of neighbours; wider walkers work as well.
constexpr float usualRadius = 1;
constexpr float leastAcceleration = 20;
/// The longest that a fast walker takes to get up to speed.
constexpr float startingSeconds = 0.2F;
/// How far a walker looks out for others, in its own radii and at least.
constexpr float lookoutRadii = 4;
constexpr float shortestLookout = 3;
constexpr float shortcutReach = 25;
/// A route is planned again when its goal has moved by this share of the way left, or by `replanDistance`.
constexpr float replanShare = 0.2F;
constexpr float replanDistance = 1;
constexpr float lastStretch = 1.5F;
constexpr float slideSpeed = 16;
constexpr float slowestTurning = 0.3F;

// Two walkers that meet head on at a corner can hold each other for good, so one that gets nowhere makes itself thin.
constexpr int stepsToJudgeProgress = 30;
constexpr float leastProgress = 0.3F;  ///< Of the way that its speed would take it.
constexpr int stepsOfSqueezing = 50;
constexpr float squeezedShare = 0.2F;

Vec3 positionOf(const dtCrowdAgent& agent) {
    return glm::make_vec3(agent.npos);
}

void assign(float (&target)[3], Vec3 value) {
    std::copy_n(&value.x, 3, target);
}

float levelDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

/// Detour shies from walls as it does from walkers, and would never reach a goal that lies at one.
bool needsAvoidance(const dtCrowdAgent& agent) {
    return agent.nneis > 0 && levelDistance(positionOf(agent), glm::make_vec3(agent.targetPos)) > lastStretch;
}

dtCrowdAgentParams settingsFor(const Walker& walker, bool squeezing) {
    dtCrowdAgentParams settings{};
    settings.radius = walker.radius * (squeezing ? squeezedShare : 1);
    settings.height = Bake::headroomCells * Bake::cellHeight;
    settings.maxSpeed = walker.speed;
    settings.maxAcceleration = std::max(leastAcceleration, walker.speed / startingSeconds);
    settings.collisionQueryRange = std::max(shortestLookout, walker.radius * lookoutRadii);
    settings.pathOptimizationRange = shortcutReach;
    return settings;
}

void turn(Object& object, Vec3 velocity, float mostDegrees) {
    const float now = heading(object.rotation());
    const float wanted = glm::degrees(std::atan2(velocity.x, velocity.z));
    const float change = glm::clamp(std::remainder(wanted - now, 360.F), -mostDegrees, mostDegrees);
    object.setRotation(glm::angleAxis(glm::radians(now + change), axis::up));
}

}  // namespace

Crowd::Crowd(Bake& bake) : mesh(bake) {
    require(agents.init(mostWalkers, usualRadius, &mesh.polygons()));
    dtObstacleAvoidanceParams avoidance = *agents.getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5F;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    agents.setObstacleAvoidanceParams(0, &avoidance);
}

void Crowd::step(std::span<Walker* const> walkers, std::span<Obstacle* const> obstacles) {
    const bool meshChanged = mesh.cutOut(obstacles);
    takeAttendance(walkers);
    if (members.empty()) return;

    for (Member& member : members) {
        if (meshChanged || member.walker->object().position() != member.written) place(member);
        steer(member);
    }
    agents.update(stepSeconds, nullptr);
    for (Member& member : members) moveObject(member);
}

void Crowd::takeAttendance(std::span<Walker* const> walkers) {
    std::vector<Member> present;
    present.reserve(walkers.size());
    auto known = members.begin();
    for (Walker* walker : walkers) {
        for (; known != members.end() && known->id < walker->id(); ++known) agents.removeAgent(known->slot);
        if (known != members.end() && known->id == walker->id()) {
            present.push_back(*known++);
        } else if (const auto newcomer = admit(*walker)) {
            present.push_back(*newcomer);
        }
    }
    for (; known != members.end(); ++known) agents.removeAgent(known->slot);
    members = std::move(present);
}

std::optional<Crowd::Member> Crowd::admit(Walker& walker) {
    const Vec3 position = walker.object().position();
    const dtCrowdAgentParams settings = settingsFor(walker, false);
    const int slot = agents.addAgent(&position.x, &settings);
    if (slot < 0) return {};

    Member member{walker.id(), &walker, slot, agents.getEditableAgent(slot)};
    place(member);
    // A walker made off the surface, over water or in the air, starts where it can stand rather than slide there.
    member.slide = Vec3(0);
    moveObject(member);
    return member;
}

void Crowd::place(Member& member) {
    member.written = member.walker->object().position();
    const auto spot = mesh.nearest(member.written);
    if (!spot) return;

    dtCrowdAgent& agent = *member.agent;
    agent.state = DT_CROWDAGENT_STATE_WALKING;
    agent.targetState = DT_CROWDAGENT_TARGET_NONE;
    agent.corridor.reset(spot->polygon, &spot->point.x);
    agent.boundary.reset();
    assign(agent.npos, spot->point);
    member.slide = member.written - standingPlace(member);
}

void Crowd::steer(Member& member) {
    const Walker& walker = *member.walker;
    dtCrowdAgent& agent = *member.agent;
    const bool walking = !walker.halted && walker.goal && walker.speed > 0;
    if (walking) {
        const Vec3 aim = mesh.approachTo(*walker.goal, positionOf(agent));
        const float slack = std::min(replanDistance, replanShare * levelDistance(aim, positionOf(agent)));
        const bool planned = member.aim && agent.targetState == DT_CROWDAGENT_TARGET_VALID;
        if (!planned || levelDistance(aim, *member.aim) > slack) plan(member, aim);
        watchProgress(member);
    } else {
        agents.resetMoveTarget(member.slot);
        assign(agent.vel, Vec3(0));
        member.stepsSinceMilestone = 0;
    }
    member.squeezingSteps = std::max(0, member.squeezingSteps - 1);
    const bool squeezing = member.squeezingSteps > 0;
    agent.params = settingsFor(walker, squeezing);
    if (walking) agent.params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS;
    if (walking && !squeezing && needsAvoidance(agent)) agent.params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
}

// Detour's own queue plans only a few routes in a step, and leaves the rest of a crowd walking the wrong way meanwhile.
void Crowd::plan(Member& member, Vec3 aim) {
    dtCrowdAgent& agent = *member.agent;
    const auto end = mesh.nearest(aim);
    if (!end) return;
    const auto route = mesh.route({agent.corridor.getFirstPoly(), positionOf(agent)}, *end);
    if (route.empty()) return;

    const Vec3 reached = mesh.nearestIn(route.back(), end->point);
    agent.corridor.setCorridor(&reached.x, route.data(), static_cast<int>(route.size()));
    agent.targetState = DT_CROWDAGENT_TARGET_VALID;
    agent.targetRef = route.back();
    assign(agent.targetPos, reached);
    member.aim = aim;
}

void Crowd::watchProgress(Member& member) {
    const Vec3 position = positionOf(*member.agent);
    if (member.stepsSinceMilestone++ == 0) member.milestone = position;
    if (member.stepsSinceMilestone <= stepsToJudgeProgress) return;

    member.stepsSinceMilestone = 0;
    const Walker& walker = *member.walker;
    const bool arrived = levelDistance(position, glm::make_vec3(member.agent->targetPos)) < 2 * walker.radius;
    const float expected = walker.speed * stepsToJudgeProgress * stepSeconds;
    if (!arrived && levelDistance(position, member.milestone) < leastProgress * expected) {
        member.squeezingSteps = stepsOfSqueezing;
    }
}

void Crowd::moveObject(Member& member) const {
    Walker& walker = *member.walker;
    Object& object = walker.object();
    member.slide = moveTowards(member.slide, Vec3(0), slideSpeed * stepSeconds);
    object.setPosition(standingPlace(member) + member.slide);
    member.written = object.position();

    walker.moving = glm::make_vec3(member.agent->vel);
    if (glm::length(walker.moving) > slowestTurning * walker.speed && walker.turnSpeed > 0) {
        turn(object, walker.moving, walker.turnSpeed * stepSeconds);
    }
}

Vec3 Crowd::standingPlace(const Member& member) const {
    const Vec3 position = positionOf(*member.agent);
    return {position.x, mesh.heightAt(position) + member.walker->height, position.z};
}

}  // namespace korvane
