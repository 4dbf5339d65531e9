/*
 * Computes bounds, overlaps and ray entries for collider volumes. Apart from triangle meshes, a
 * volume is treated as a core with half extents in size, grown on all sides by radius. overlap and
 * entryOf pick a direct calculation where the forms allow it and fall back on Bullet's shapes
 * otherwise. Both bring points or poses into one volume's own space, where its axes are straight.
 */
#include "engine/physics/volume.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/bullet_shapes.h"

namespace korvane {
namespace {

btTransform poseOf(const Volume& volume) {
    return toBullet(volume.center, volume.rotation);
}

// The conjugate undoes the rotation only because the quaternion has unit length.
Vec3 inside(const Volume& volume, Vec3 point) {
    return glm::conjugate(volume.rotation) * (point - volume.center);
}

// Distance measures between the cores without their margins and returns false when these already
// meet. Cores 0.8 apart with margins of 0.5 each therefore overlap.
bool shapesOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB) {
    btGjkEpaSolver2::sResults cores;
    const bool apart = btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, {1, 0, 0}, cores);
    return !apart || cores.distance <= a.getMargin() + b.getMargin();
}

/// Looks for a triangle that reaches into a convex shape, which is placed in the triangles' own space.
struct TriangleSearch final : btTriangleCallback {
    TriangleSearch(const btConvexShape& shape, const btTransform& pose) : shape(shape), pose(pose) {}

    void processTriangle(btVector3* corners, int /*part*/, int /*index*/) override {
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        triangle.setMargin(0);
        // Once a triangle is found, the costly test is skipped for the rest, as the callback
        // cannot end the walk.
        found = found || shapesOverlap(shape, pose, triangle, btTransform::getIdentity());
    }

    const btConvexShape& shape;
    btTransform pose;
    bool found = false;
};

// The first volume must not be a triangle mesh, since its shape is cast to a convex one; the
// second may be either.
bool overlapInGeneral(const Volume& convex, const Volume& other) {
    const auto held = shapeOf(convex);
    const auto& shape = static_cast<const btConvexShape&>(*held);
    if (other.form != ColliderForm::Triangles) {
        return shapesOverlap(shape, poseOf(convex), static_cast<const btConvexShape&>(*shapeOf(other)), poseOf(other));
    }
    // The convex shape is brought into the mesh's space, so the triangles stay as stored and its
    // box there picks the ones worth testing.
    TriangleSearch search(shape, poseOf(other).inverseTimes(poseOf(convex)));
    btVector3 low;
    btVector3 high;
    shape.getAabb(search.pose, low, high);
    other.triangles->shape()->processAllTriangles(&search, low, high);
    return search.found;
}

/// Exact, where Bullet's search tilts the normal of a wide, flat box.
std::optional<SurfacePoint> entryOfBox(const Ray& ray, float reach, const Volume& box) {
    const Vec3 origin = inside(box, ray.origin);
    const Vec3 direction = glm::conjugate(box.rotation) * ray.direction;
    SurfacePoint entry{0, Vec3(0)};
    // Each axis bounds the ray between two faces. The entry is the latest of the three ways in,
    // and reach shrinks to the earliest way out. From x = -5 along +x, a half size of 1 is entered
    // at 4 and left at 6; if another axis is entered only at 7, the ray misses.
    for (int side = 0; side < 3; ++side) {
        // A ray parallel to these faces never crosses them, so it misses if it starts outside and
        // is otherwise unbounded by this axis.
        if (direction[side] == 0) {
            if (std::abs(origin[side]) > box.size[side]) return {};
            continue;
        }
        const float facing = -glm::sign(direction[side]);
        const float enters = (facing * box.size[side] - origin[side]) / direction[side];
        reach = std::min(reach, (-facing * box.size[side] - origin[side]) / direction[side]);
        if (enters < entry.distance) continue;
        entry = {enters, Vec3(0)};
        entry.normal[side] = facing;
    }
    if (entry.distance > reach) return {};
    return SurfacePoint{entry.distance, box.rotation * entry.normal};
}

std::optional<SurfacePoint> entryInGeneral(const Ray& ray, float reach, const Volume& volume) {
    // A ray no longer than it need be keeps its precision.
    const Bounds bounds = volume.bounds();
    // Nothing of the volume lies farther off than its center plus its half diagonal: at 10 and 2,
    // a reach of 10000 shrinks to 12.
    reach = std::min(reach, glm::distance(ray.origin, bounds.center) + glm::length(bounds.halfSize));
    const btTransform from = toBullet(ray.origin, glm::identity<Quat>());
    const btTransform to = toBullet(ray.origin + ray.direction * reach, glm::identity<Quat>());

    btCollisionWorld::ClosestRayResultCallback nearest(from.getOrigin(), to.getOrigin());
    nearest.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    btCollisionObject standIn;
    btCollisionWorld::rayTestSingle(from, to, &standIn, shapeOf(volume).get(), poseOf(volume), nearest);
    if (!nearest.hasHit()) return {};
    // The fraction is of the shortened ray, so it is multiplied by the shortened reach.
    return SurfacePoint{nearest.m_closestHitFraction * reach, fromBullet(nearest.m_hitNormalWorld)};
}

}  // namespace

float Volume::thickness() const {
    return radius + std::min({size.x, size.y, size.z});
}

Bounds Volume::bounds() const {
    if (form == ColliderForm::Triangles) {
        btVector3 low;
        btVector3 high;
        triangles->shape()->getAabb(poseOf(*this), low, high);
        return {fromBullet((low + high) / 2), fromBullet((high - low) / 2)};
    }
    if (upright()) return {center, size + radius};

    // Each turned axis adds its share to the box. Half sizes (2, 1, 1) turned a quarter about z
    // give (1, 2, 1).
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {center, glm::abs(axes[0]) * size.x + glm::abs(axes[1]) * size.y + glm::abs(axes[2]) * size.z + radius};
}

bool overlap(const Volume& a, const Volume& b) {
    const float padding = a.radius + b.radius;
    // Two upright cores compare like a point and one core of the summed sizes. Half sizes 1 and 2
    // with centers 3.5 apart along x leave a gap of 0.5 to weigh against the padding.
    if (a.upright() && b.upright()) return isNear(a.center - b.center, a.size + b.size, padding);
    // Two triangle meshes never count as overlapping. With one, the arguments are ordered so that
    // the convex volume comes first.
    if (a.form == ColliderForm::Triangles) return b.form != ColliderForm::Triangles && overlapInGeneral(b, a);
    if (b.form == ColliderForm::Triangles) return overlapInGeneral(a, b);
    if (a.form == ColliderForm::Sphere) return isNear(inside(b, a.center), b.size, padding);
    if (b.form == ColliderForm::Sphere) return isNear(inside(a, b.center), a.size, padding);
    return overlapInGeneral(a, b);
}

std::optional<SurfacePoint> entryOf(const Ray& ray, float reach, const Volume& volume) {
    // A sphere of radius 0 stands for the starting point. entryOfBox relies on this check: from
    // inside a box it would report distance 0 with a zero normal.
    if (volume.form != ColliderForm::Triangles && overlap(Volume::sphere(ray.origin, 0), volume)) return {};
    return volume.form == ColliderForm::Box ? entryOfBox(ray, reach, volume) : entryInGeneral(ray, reach, volume);
}

}  // namespace korvane
