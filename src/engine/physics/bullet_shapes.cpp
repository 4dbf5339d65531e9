#include "engine/physics/bullet_shapes.h"

namespace korvane {
namespace {

/// Bullet rounds a box's edges by this much; more would leave grooves between boxes that lie side by side.
constexpr float boxMargin = 0.01F;

}  // namespace

TriangleMesh::TriangleMesh(const std::vector<Vec3>& corners, Vec3 scale) {
    const auto corner = [&](std::size_t i) { return toBullet(corners[i] * scale); };
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        triangles.addTriangle(corner(i), corner(i + 1), corner(i + 2));
    }
    tree = std::make_unique<btBvhTriangleMeshShape>(&triangles, true);
}

std::shared_ptr<btCollisionShape> shapeOf(const Volume& volume) {
    if (volume.form == ColliderForm::Triangles) return volume.triangles->sharedShape();
    if (volume.form == ColliderForm::Sphere) return std::make_shared<btSphereShape>(volume.radius);
    if (volume.form == ColliderForm::Capsule) return std::make_shared<btCapsuleShape>(volume.radius, 2 * volume.size.y);

    auto box = std::make_shared<btBoxShape>(toBullet(volume.size));
    box->setMargin(std::min(boxMargin, volume.thickness()));
    return box;
}

}  // namespace korvane
