/*
 * Runs a physics step by copying bodies and colliders into Bullet, letting it simulate, and
 * copying the outcome back. step sets the order: sort the bodies into kinematic and simulated,
 * refresh the actors, drop stale ones, renew the joints, simulate, then read contacts and poses.
 * Actors and joints last between steps in maps keyed by component id. Bullet holds pointers to
 * them, so the joints of an actor are taken out before the actor is erased.
 */
#include "engine/physics/dynamics.h"

#include "engine/scene/roster.h"

namespace korvane {
namespace {

constexpr auto stepSeconds = static_cast<float>(Clock::stepSeconds);
/// Scenery that would be faster has been put in its new place, and shoves nothing.
constexpr float fastestScenery = 60;
/// Colliders this close are in contact.
constexpr float contactGap = 0.02F;

// The factor stays above zero for any drag of zero or more, so strong drag never turns a body
// round. With a step of 0.02 seconds, a drag of 5 would give 1 / 1.1, about 0.91.
float slowed(float drag) {
    return 1 / (1 + drag * stepSeconds);
}

Vec3 velocityOf(const Collider& collider) {
    return collider.body() ? collider.body()->velocity() : Vec3(0);
}

}  // namespace

Dynamics::~Dynamics() {
    while (!joints.empty()) dropJoint(joints.begin()->first);
}

std::span<const Touch> Dynamics::step() {
    collisions.clear();
    followKinematicBodies();
    if (!simulated.empty()) mirrorColliders();
    // With nothing simulated, this call has marked no actor, so the old ones go here before the
    // early return.
    dropActorsNotSeen();
    if (simulated.empty()) return {};

    mirrorJoints();
    // With zero substeps Bullet advances once by exactly this time and carries no remainder over.
    world.stepSimulation(stepSeconds, 0);
    // Must come before moveObjects, which overwrites each body's linear velocity with what the
    // contacts made of it.
    collectCollisions();
    moveObjects();
    return collisions;
}

void Dynamics::followKinematicBodies() {
    simulated.clear();
    for (Body* body : app.service<Roster<Body>>().members()) {
        const Vec3 position = body->object().position();
        // A body met for the first time has no last position, so its way and its velocity come out
        // as zero.
        const Vec3 before = std::exchange(body->lastPosition, position).value_or(position);
        if (body->kinematic) {
            body->linear = (position - before) / stepSeconds;
            // Pushes on a kinematic body are discarded, or they would pile up until it is
            // simulated again.
            body->angular = body->pendingChange = body->pendingTorque = Vec3(0);
        } else {
            simulated.push_back(body);
        }
    }
}

void Dynamics::mirrorColliders() {
    std::map<const Body*, std::vector<Collider*>> carried;
    for (Collider* collider : app.service<Roster<Collider>>().members()) {
        if (collider->trigger) continue;
        const Body* body = collider->body().pointer();
        if (body && !body->kinematic) {
            carried[body].push_back(collider);
        } else {
            mirrorScenery(*collider);
        }
    }
    // A body without colliders still needs an actor to move it, and gets an empty list here.
    for (Body* body : simulated) mirrorBody(*body, carried[body]);
}

void Dynamics::mirrorScenery(Collider& collider) {
    const Volume& volume = collider.volume();
    Actor& actor = actorFor(collider, {&collider}, toBullet(volume.center, volume.rotation), false);

    // It starts the step where it was and arrives at its end, together with whatever it carries.
    Vec3 velocity = velocityOf(collider);
    if (glm::length(velocity) > fastestScenery) velocity = Vec3(0);
    const btTransform pose = toBullet(volume.center - velocity * stepSeconds, volume.rotation);
    actor.body.setLinearVelocity(toBullet(velocity));
    if (!(pose == actor.body.getWorldTransform())) actor.place(pose);
}

void Dynamics::mirrorBody(Body& body, const std::vector<Collider*>& colliders) {
    const btTransform pose = toBullet(body.object().position(), body.object().rotation());
    Actor& actor = actorFor(body, colliders, pose, true);

    // Bullet takes zero inertia to mean that nothing can turn the body.
    btVector3 inertia(0, 0, 0);
    if (!body.lockRotation && !colliders.empty()) {
        actor.body.getCollisionShape()->calculateLocalInertia(body.mass, inertia);
    }
    actor.body.setMassProps(body.mass, inertia);
    // Locking y alone gives (1, 0, 1). That stops Bullet's pushes along y and, multiplied into the
    // velocity below, wipes any motion already there.
    const Vec3 free(!body.lockPosition[0], !body.lockPosition[1], !body.lockPosition[2]);
    actor.body.setLinearFactor(toBullet(free));
    actor.place(pose);

    const Vec3 fall = body.gravity ? gravity * stepSeconds : Vec3(0);
    // The pending change is already a velocity and is added whole, while torque acts through the
    // inertia over one step. Both are emptied so that they count once.
    const Vec3 change = std::exchange(body.pendingChange, Vec3(0)) + fall;
    const btVector3 torque = toBullet(std::exchange(body.pendingTorque, Vec3(0)));
    const Vec3 spin = body.angular + fromBullet(actor.body.getInvInertiaTensorWorld() * torque) * stepSeconds;
    body.linear = (body.linear + change) * free * slowed(body.drag);
    actor.body.setLinearVelocity(toBullet(body.linear));
    actor.body.setAngularVelocity(toBullet(body.lockRotation ? Vec3(0) : spin * slowed(body.angularDrag)));
}

// Needs the actors and poses that mirrorColliders has just set. A joint waits until both its
// bodies have actors, and one that was lost with a rebuilt actor is made again here.
void Dynamics::mirrorJoints() {
    const auto& roster = app.service<Roster<Joint>>();
    for (auto next = joints.begin(); next != joints.end();) {
        const std::uint64_t id = next++->first;
        if (!roster.find(id)) dropJoint(id);
    }
    const auto actorOf = [this](const Ref<Body>& body) {
        const auto found = body ? actors.find(body->id()) : actors.end();
        return found == actors.end() ? nullptr : &found->second.body;
    };
    for (const Joint* joint : roster.members()) {
        btRigidBody* own = actorOf(joint->get<Body>());
        btRigidBody* other = actorOf(joint->to);
        if (!own || !other || joints.contains(joint->id())) continue;
        // Keeps the present relative pose: with own at x = 3 and other at x = 1, both unrotated,
        // the offset is 2 along x.
        const btTransform offset = other->getWorldTransform().inverseTimes(own->getWorldTransform());
        const auto made = joints.try_emplace(joint->id(), *own, *other, btTransform::getIdentity(), offset).first;
        world.addConstraint(&made->second, true);
        // Bullet would go on solving the contacts that the two already have.
        world.getPairCache()->cleanProxyFromPairs(own->getBroadphaseHandle(), world.getDispatcher());
    }
}

// The colliders are compared in order, so a changed order also rebuilds the actor. Map entries
// never move, so the returned reference and Bullet's pointers hold until the actor is dropped.
Actor& Dynamics::actorFor(const Component& owner, const std::vector<Collider*>& colliders, const btTransform& frame,
                          bool isSimulated) {
    const int layer = owner.object().layer();
    const auto stillFits = [&](const Actor& actor) {
        return actor.layer.has(layer) && std::ranges::equal(actor.parts, colliders, &Actor::Part::standsFor);
    };
    auto found = actors.find(owner.id());
    if (found == actors.end() || !stillFits(found->second)) {
        dropActor(owner.id());
        found = actors
                    .try_emplace(owner.id(), world, colliders, frame, LayerMask::of(layer), layers.metBy(layer),
                                 isSimulated)
                    .first;
    }
    found->second.seenInStep = app.clock().steps();
    return found->second;
}

void Dynamics::dropActorsNotSeen() {
    for (auto next = actors.begin(); next != actors.end();) {
        const auto& [id, actor] = *next++;
        if (actor.seenInStep != app.clock().steps()) dropActor(id);
    }
}

void Dynamics::dropActor(std::uint64_t id) {
    const auto found = actors.find(id);
    if (found == actors.end()) return;

    const btRigidBody* body = &found->second.body;
    for (auto next = joints.begin(); next != joints.end();) {
        const auto& [jointId, joint] = *next++;
        if (&joint.getRigidBodyA() == body || &joint.getRigidBodyB() == body) dropJoint(jointId);
    }
    actors.erase(found);
}

void Dynamics::dropJoint(std::uint64_t id) {
    world.removeConstraint(&joints.at(id));
    joints.erase(id);
}

void Dynamics::collectCollisions() {
    for (const btPersistentManifold* manifold : world.manifolds()) {
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            // Bullet also keeps points that are still apart: one at a distance of 0.05 counts only
            // if it has pushed.
            if (point.getDistance() > contactGap && point.getAppliedImpulse() <= 0) continue;

            const Collider* first = &Actor::of(*manifold->getBody0()).colliderAt(point.m_index0);
            const Collider* second = &Actor::of(*manifold->getBody1()).colliderAt(point.m_index1);
            // The lower id comes first, whichever way round Bullet holds the pair, and the
            // velocity is that of the second relative to the first. A pair has one entry for each
            // contact point that counts.
            if (second->id() < first->id()) std::swap(first, second);
            collisions.push_back({first->id(), second->id(), velocityOf(*second) - velocityOf(*first)});
        }
    }
}

void Dynamics::moveObjects() {
    for (Body* body : simulated) {
        const btRigidBody& moved = actors.at(body->id()).body;
        body->linear = fromBullet(moved.getLinearVelocity());
        body->angular = fromBullet(moved.getAngularVelocity());
        body->object().setPosition(fromBullet(moved.getWorldTransform().getOrigin()));
        if (!body->lockRotation) body->object().setRotation(fromBullet(moved.getWorldTransform().getRotation()));
    }
}

}  // namespace korvane
