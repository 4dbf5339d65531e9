#pragma once

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/volume.h"

// Only this folder's .cpp files and private headers include this.
namespace korvane {

inline btVector3 toBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btTransform toBullet(Vec3 position, Quat q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), toBullet(position));
}
inline Vec3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat fromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// A surface of any shape, for scenery.
class TriangleMesh : public std::enable_shared_from_this<TriangleMesh> {
public:
    /// Three corners for each triangle, clockwise from outside.
    TriangleMesh(const std::vector<Vec3>& corners, Vec3 scale);

    btBvhTriangleMeshShape* shape() const { return tree.get(); }
    /// Keeps the triangles alive, for a shape that outlasts its collider by a step.
    std::shared_ptr<btCollisionShape> sharedShape() const { return {shared_from_this(), shape()}; }

private:
    btTriangleMesh triangles;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
};

/// The volume's shape about its own centre and axes.
std::shared_ptr<btCollisionShape> shapeOf(const Volume& volume);

}  // namespace korvane
