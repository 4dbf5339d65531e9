#pragma once

#include <map>

#include "engine/physics/body.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/contacts.h"

namespace korvane {

/// Has Bullet move the bodies that are not kinematic. The components hold the truth: each step copies them in and the
/// result back, and a scene without such a body costs next to nothing.
class Dynamics {
public:
    Dynamics(Application& app, const LayerMatrix& layers, Vec3 gravity) : app(app), layers(layers), gravity(gravity) {}
    ~Dynamics();

    /// Returns the collisions of the simulated bodies.
    std::span<const Touch> step();

private:
    void followKinematicBodies();
    void mirrorColliders();
    void mirrorScenery(Collider& collider);
    void mirrorBody(Body& body, const std::vector<Collider*>& colliders);
    void mirrorJoints();
    /// The actor of that component, made anew if its colliders or its layer have changed.
    Actor& actorFor(const Component& owner, const std::vector<Collider*>& colliders, const btTransform& frame,
                    bool isSimulated);
    void dropActorsNotSeen();
    void dropActor(std::uint64_t id);
    void dropJoint(std::uint64_t id);
    void collectCollisions();
    void moveObjects();

    Application& app;
    LayerMatrix layers;
    Vec3 gravity;
    BulletWorld world;
    std::map<std::uint64_t, Actor> actors;  ///< By the id of the body, or of the lone collider.
    std::map<std::uint64_t, btFixedConstraint> joints;
    std::vector<Body*> simulated;
    std::vector<Touch> collisions;
};

}  // namespace korvane
