/*
 * Turns a collider's described shape into a volume in the world, and keeps that volume until its
 * object's pose changes. Both volume() and bounds() go through measure(), which fills the cached
 * values behind them. Switching the collider on enters it in the roster, finds the body that
 * carries it and clears what was remembered from an earlier run, so that the next measuring starts
 * afresh.
 */
#include "engine/physics/collider.h"

#include "engine/physics/body.h"
#include "engine/physics/bullet_shapes.h"
#include "engine/physics/physics.h"
#include "engine/render/model/model.h"
#include "engine/scene/description.h"
#include "engine/scene/roster.h"

namespace korvane {

void Material::describe(Description<Material>& type) {
    type.field("friction", &Material::friction);
    type.field("bounce", &Material::bounce);
    type.field("multiplies", &Material::multiplies);
}

void Collider::describe(Description<Collider>& type) {
    type.field("form", &Collider::form);
    type.field("center", &Collider::center);
    type.field("size", &Collider::size);
    type.field("radius", &Collider::radius);
    type.field("height", &Collider::height);
    type.field("model", &Collider::model);
    type.field("trigger", &Collider::trigger);
    type.field("meetsTriggers", &Collider::meetsTriggers);
    type.field("material", &Collider::material);
}

const Volume& Collider::volume() const {
    measure();
    return placed;
}

const Bounds& Collider::bounds() const {
    measure();
    return around;
}

void Collider::onEnable() {
    // The form has to change before anyone asks for the volume, as measure() reads the model
    // without a test.
    if (form == ColliderForm::Triangles && !model) {
        log().error("the collider of '{}' names no model", object().name());
        form = ColliderForm::Box;
    }
    service<Physics>();
    service<Roster<Collider>>().join(*this);
    findBody();
    measuredPose.reset();
    lastCenter.reset();
    hearers.known = false;
}

void Collider::onDisable() {
    service<Roster<Collider>>().leave(*this);
}

void Collider::findBody() {
    carrier = object().getInParents<Body>();
    // A nearest body that is switched off counts as none; the search does not go on to one further
    // up.
    if (carrier && !carrier->enabled()) carrier = nullptr;
}

void Collider::measure() const {
    const std::uint32_t pose = object().poseVersion();
    // The new version is stored in the same stroke. After onEnable() the optional is empty and
    // equals no version, so the volume is measured at least once.
    if (std::exchange(measuredPose, pose) == pose) return;

    const Vec3 scale = glm::abs(object().scale());
    placed = {.form = form, .center = object().toWorld(center), .rotation = object().rotation()};
    switch (form) {
        case ColliderForm::Box: placed.size = size * scale / 2.F; break;
        case ColliderForm::Sphere: placed.radius = radius * std::max({scale.x, scale.y, scale.z}); break;
        case ColliderForm::Capsule:
            placed.radius = radius * std::max(scale.x, scale.z);
            // Half the straight part between the round ends: a height of 4 and a radius of 1,
            // unscaled, give 4 / 2 - 1 = 1. A capsule lower than its two ends becomes a sphere.
            placed.size.y = std::max(0.F, height * scale.y / 2 - placed.radius);
            break;
        case ColliderForm::Triangles:
            // Built at the first measuring, with the scale of that moment, and then reused. The
            // volume holds a bare pointer into it, so the mesh has to stay as long as the volume
            // does.
            if (!mesh) mesh = std::make_shared<TriangleMesh>(model->triangles(), scale);
            placed.triangles = mesh.get();
            break;
    }
    around = placed.bounds();
}

}  // namespace korvane
