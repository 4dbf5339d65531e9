#pragma once

#include "engine/math.h"

namespace korvane {

class Collider;

/// Two solid colliders that meet, as one of them sees it.
struct Collision {
    Collider& other;
    Vec3 relativeVelocity;  ///< The other's less one's own, before they met.
};

/// A component derives from this as well to hear of contacts, while it runs: those of its object's colliders and, if
/// its object has a `Body`, of the colliders below. Both sides hear, at the end of a step, in an order that repeats.
///
/// Two colliders meet if their layers do (content/tables/layers.yaml), they are not of one body, and at least one has
/// a body or has moved. Kinematic bodies meet each other and the scenery too, along the whole way they were moved.
/// A contact ends unheard when either collider is switched off, hidden or removed.
///
/// A listener may name the layers whose contacts it acts on. A contact that none of the two colliders' listeners hears
/// is not looked for at all, which spares a crowd the many pairs of friends that nothing listens to.
class ContactListener {
public:
    virtual ~ContactListener() = default;

private:
    friend class Contacts;

    // Between solid colliders.
    virtual void onCollisionBegin(const Collision& /*collision*/) {}
    /// In every further step. Costs nothing where no listener overrides it.
    virtual void whileColliding(const Collision& /*collision*/) { wantsCollisionSteps = false; }
    virtual void onCollisionEnd(Collider& /*other*/) {}

    // Between a trigger and a solid collider.
    virtual void onOverlapBegin(Collider& /*other*/) {}
    /// In every further step. Costs nothing where no listener overrides it.
    virtual void whileOverlapping(Collider& /*other*/) { wantsOverlapSteps = false; }
    virtual void onOverlapEnd(Collider& /*other*/) {}

    /// The layers of the others whose contacts of that kind it hears; asked in each step, and may change.
    virtual LayerMask collisionsHeard() const { return LayerMask::all(); }
    virtual LayerMask overlapsHeard() const { return LayerMask::all(); }

    bool wantsCollisionSteps = true;
    bool wantsOverlapSteps = true;
};

}  // namespace korvane
