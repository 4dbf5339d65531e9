#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_shapes.h"
#include "engine/physics/collider.h"

namespace korvane {

class BulletWorld;

/// One of Bullet's bodies, in its world for as long as it exists: a simulated `Body` with all its solid colliders, or a
/// single collider that no force moves.
struct Actor {
    struct Part {
        Ref<Collider> collider;
        std::shared_ptr<btCollisionShape> shape;
        Vec3 extent;  ///< Of the collider when the shape was made.

        bool standsFor(const Collider* other) const {
            return collider.pointer() == other && extent == other->volume().size + other->volume().radius;
        }
    };

    /// `frame` is the pose that the parts are fixed to.
    Actor(BulletWorld& world, const std::vector<Collider*>& colliders, const btTransform& frame, LayerMask layer,
          LayerMask meets, bool simulated);
    Actor(const Actor&) = delete;
    ~Actor();

    static const Actor& of(const btCollisionObject& object) { return *static_cast<Actor*>(object.getUserPointer()); }
    /// The collider that a contact point names by `index`.
    const Collider& colliderAt(int index) const {
        return *parts[static_cast<std::size_t>(index) < parts.size() ? index : 0].collider;
    }
    void place(const btTransform& pose);

    BulletWorld& world;
    std::vector<Part> parts;
    std::unique_ptr<btCompoundShape> compound;
    btRigidBody body{0, nullptr, nullptr};
    LayerMask layer;
    bool simulated;
    std::uint64_t seenInStep = 0;
};

/// What a world is made of, which must exist before it.
struct BulletWorldParts {
    struct SomethingSimulated final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    static btDefaultCollisionConstructionInfo smallPools();

    btDefaultCollisionConfiguration configuration{smallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SomethingSimulated filter;
};

/// Bullet's world, taught our materials and to let round bodies glide over the seams of the scenery.
class BulletWorld final : private BulletWorldParts, public btDiscreteDynamicsWorld {
public:
    BulletWorld();

    std::span<btPersistentManifold*> manifolds();

private:
    /// Moving scenery is given its velocity, where Bullet would guess it.
    void saveKinematicState(btScalar /*seconds*/) override {}
    void performDiscreteCollisionDetection() override;
    void dropSeamContacts();
    void applyMaterials();
};

}  // namespace korvane
