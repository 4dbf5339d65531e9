/*
 * Ties Bullet's bodies and world to the engine's colliders. An `Actor` builds shapes for its
 * colliders, enters the world when constructed and leaves it when destroyed, so the world has to
 * outlive it. In each step, once Bullet has found the contacts, the world drops those that would
 * make round bodies stumble over seams, then writes friction and bounce into the rest before the
 * solver reads them. Both the pair filter and the materials find the `Actor` through the Bullet
 * object's user pointer.
 */
#include "engine/physics/bullet_world.h"

#include <algorithm>

namespace korvane {
namespace {

/// The share of its thickness that a body may go in a step before its way is swept.
constexpr float sweptShare = 0.8F;
/// Slower impacts do not bounce, so that things come to rest.
constexpr float slowestBounce = 2;
/// A point less than this above a plane lies in it.
constexpr float flushHeight = 0.02F;
// Between two normals this cosine allows about 0.26 degrees. A quaternion's w is the cosine of
// half the angle, so there it allows about 0.5.
constexpr float sameDirection = 0.99999F;

/// Where a round body touches something, from the body's side.
struct Support {
    const btCollisionObject* body;
    btPersistentManifold* manifold;
    int index;
    btVector3 point;
    btVector3 normal;
    float distance;

    /// A ball that rests on a plane cannot touch anything in or below that plane.
    bool hides(const Support& other) const {
        // Take a ball on a floor whose normal is (0, 1, 0). A shallower contact with a slanted
        // normal at the next box's edge, level with the floor, is hidden; a wall's contact 0.5
        // above the floor stays. Contacts of equal distance never hide each other, nor does one
        // hide itself.
        return body == other.body && distance < other.distance && normal.dot(other.normal) < sameDirection &&
               normal.dot(other.point - point) < flushHeight;
    }
};

// A body with several colliders, or with one off its centre, has a compound shape and so does not
// count as round.
bool isRoundBody(const btCollisionObject& object) {
    const int type = object.getCollisionShape()->getShapeType();
    return Actor::of(object).simulated && (type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE);
}

}  // namespace

Actor::Actor(BulletWorld& world, const std::vector<Collider*>& colliders, const btTransform& frame, LayerMask layer,
             LayerMask meets, bool simulated)
    : world(world), layer(layer), simulated(simulated) {
    for (Collider* collider : colliders) {
        const Volume& volume = collider->volume();
        // The sum of size and radius lets `standsFor` tell later whether the collider still has
        // the size that the shape was made for.
        parts.push_back({*collider, shapeOf(volume), volume.size + volume.radius});
    }
    const auto offsetOf = [&frame](const Part& part) {
        const Volume& volume = part.collider->volume();
        // The collider's pose as seen from the frame: with an unturned frame at (0, 2, 0), a
        // center at (0, 3, 0) becomes (0, 1, 0).
        return frame.inverseTimes(toBullet(volume.center, volume.rotation));
    };
    const auto isCentred = [&](const Part& part) {
        const btTransform offset = offsetOf(part);
        // q and -q are the same rotation, so a w near -1 also means unturned.
        return offset.getOrigin().length() < 1e-3F && std::abs(offset.getRotation().w()) > sameDirection;
    };

    // Bullet sweeps only a plain convex shape.
    if (parts.size() == 1 && isCentred(parts[0])) {
        body.setCollisionShape(parts[0].shape.get());
        // A thickness of 0.5 gives 0.4: a longer move in one step is swept with a ball of that
        // radius. At 0 Bullet does not sweep.
        const float swept = simulated ? sweptShare * colliders[0]->volume().thickness() : 0;
        body.setCcdMotionThreshold(swept);
        body.setCcdSweptSphereRadius(swept);
    } else {
        compound = std::make_unique<btCompoundShape>();
        for (const Part& part : parts) compound->addChildShape(offsetOf(part), part.shape.get());
        body.setCollisionShape(compound.get());
    }
    // Bullet takes a body without mass for a static one, so a simulated body needs some before it
    // is added.
    if (simulated) body.setMassProps(1, {1, 1, 1});
    body.setCollisionFlags(simulated ? 0 : btCollisionObject::CF_KINEMATIC_OBJECT);
    // Has to be set before `addRigidBody`, which would otherwise give the body the world's
    // gravity.
    body.setFlags(BT_DISABLE_WORLD_GRAVITY);
    // Adding the body can call the pair filter at once, and that reads the actor from this
    // pointer.
    body.setUserPointer(this);
    body.setCenterOfMassTransform(frame);
    world.addRigidBody(&body, static_cast<int>(layer.bits), static_cast<int>(meets.bits));
    body.forceActivationState(DISABLE_DEACTIVATION);
}

Actor::~Actor() {
    world.removeRigidBody(&body);
}

// The interpolation pose follows so that no trace of the old place remains, the inertia is turned
// to the new rotation, and the bounds are updated so that the broadphase finds the body where it
// now is.
void Actor::place(const btTransform& pose) {
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.updateInertiaTensor();
    world.updateSingleAabb(&body);
}

// Pairs in which no force moves either side are left out. Only the first one's layer is held
// against the second one's mask, so the masks have to agree in both directions.
bool BulletWorldParts::SomethingSimulated::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const auto simulated = [](const btBroadphaseProxy* proxy) {
        return Actor::of(*static_cast<btCollisionObject*>(proxy->m_clientObject)).simulated;
    };
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 && (simulated(a) || simulated(b));
}

// These are the sizes set aside at the start, not limits: Bullet turns to the heap when a pool is
// used up.
btDefaultCollisionConstructionInfo BulletWorldParts::smallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

BulletWorld::BulletWorld() : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &configuration) {
    getPairCache()->setOverlapFilterCallback(&filter);
    getSolverInfo().m_restitutionVelocityThreshold = slowestBounce;
    // Parting two bodies that overlap must not leave them with speed.
    getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
}

std::span<btPersistentManifold*> BulletWorld::manifolds() {
    return {dispatcher.getInternalManifoldPointer(), static_cast<std::size_t>(dispatcher.getNumManifolds())};
}

void BulletWorld::performDiscreteCollisionDetection() {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    dropSeamContacts();
    applyMaterials();
}

void BulletWorld::dropSeamContacts() {
    std::vector<Support> supports;
    for (btPersistentManifold* manifold : manifolds()) {
        const bool first = isRoundBody(*manifold->getBody0());
        // Leaves contacts in which both sides are round bodies, or neither is.
        if (first == isRoundBody(*manifold->getBody1())) continue;
        // Last to first, because dropping a point moves the last one into its place.
        for (int i = manifold->getNumContacts() - 1; i >= 0; --i) {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            // Bullet's normal points from the second object to the first. It is turned around when
            // the round body is second, so that it points toward that body in either case.
            supports.push_back({first ? manifold->getBody0() : manifold->getBody1(), manifold, i,
                                first ? point.m_positionWorldOnB : point.m_positionWorldOnA,
                                first ? point.m_normalWorldOnB : -point.m_normalWorldOnB, point.getDistance()});
        }
    }
    // Contacts are compared with the full list, dropped ones included, so the outcome does not
    // depend on their order.
    for (const Support& support : supports) {
        if (std::ranges::any_of(supports, [&](const Support& other) { return other.hides(support); })) {
            support.manifold->removeContactPoint(support.index);
        }
    }
}

// Frictions of 0.4 and 0.8 average to 0.6, or give 0.32 if either material multiplies. A collider
// without a material counts as having the default one. Lone shapes and triangle meshes report an
// index that names no part, for which `colliderAt` falls back to the first.
void BulletWorld::applyMaterials() {
    for (btPersistentManifold* manifold : manifolds()) {
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            btManifoldPoint& point = manifold->getContactPoint(i);
            const Material a =
                Actor::of(*manifold->getBody0()).colliderAt(point.m_index0).material.value_or(Material{});
            const Material b =
                Actor::of(*manifold->getBody1()).colliderAt(point.m_index1).material.value_or(Material{});
            const auto combine = [&](float x, float y) { return a.multiplies || b.multiplies ? x * y : (x + y) / 2; };
            point.m_combinedFriction = combine(a.friction, b.friction);
            point.m_combinedRestitution = combine(a.bounce, b.bounce);
        }
    }
}

}  // namespace korvane
