#pragma once

#include <optional>

#include "engine/content/asset.h"
#include "engine/physics/volume.h"
#include "engine/scene/component.h"

namespace korvane {

class Body;
class ContactListener;
struct Model;

/// How a solid collider rubs and bounces.
struct Material {
    static void describe(Description<Material>& type);

    float friction = 0.6F;
    float bounce = 0;
    bool multiplies = false;  ///< Its values and the other side's are multiplied; otherwise they are averaged.
};

/// A shape that is solid, or a trigger that only notices the solid ones in it. It is scaled with its object.
///
///     Collider: {form: capsule, radius: 1, height: 4, center: [0, 2, 0]}
///     Collider.sight: {form: sphere, radius: 9, trigger: true}
class Collider final : public Component {
public:
    static void describe(Description<Collider>& type);

    // The shape is fixed once the collider runs.
    ColliderForm form = ColliderForm::Box;
    Vec3 center{0};
    Vec3 size{1};  ///< Of a box.
    float radius = 0.5F;
    float height = 2;    ///< Of a capsule, from tip to tip.
    Asset<Model> model;  ///< Whose triangles these are; for scenery only.

    bool trigger = false;
    bool meetsTriggers = false;  ///< Lets a trigger meet other triggers as well.
    std::optional<Material> material;

    /// That of its object or the nearest ancestor with one. Empty for scenery.
    Ref<Body> body() const { return carrier; }
    const Volume& volume() const;
    const Bounds& bounds() const;

private:
    friend class Body;
    friend class Contacts;

    void onEnable() override;
    void onDisable() override;
    void findBody();
    void measure() const;

    Ref<Body> carrier;
    mutable std::shared_ptr<const TriangleMesh> mesh;
    mutable Volume placed;
    mutable Bounds around{};
    mutable std::optional<std::uint32_t> measuredPose;

    /// The components that hear of its contacts, as they were when the parts of the two objects last changed.
    struct Hearers {
        std::vector<std::pair<Component*, ContactListener*>> listeners;
        const Object* carrierObject = nullptr;
        std::uint32_t ownParts = 0;
        std::uint32_t carrierParts = 0;
        bool known = false;
    };

    std::optional<Vec3> lastCenter;  ///< At the end of the last step.
    Hearers hearers;
    bool hasMoved = false;
    bool wantsCollisionSteps = true;
    bool wantsOverlapSteps = true;
};

}  // namespace korvane
