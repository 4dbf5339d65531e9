#pragma once

#include <functional>

#include "engine/content/asset.h"
#include "engine/render/model/model.h"
#include "engine/scene/component.h"

namespace korvane {

/// Shows a model at its object. Switch it off to hide the model alone.
class ModelView final : public Component {
public:
    static void describe(Description<ModelView>& type);

    /// Around the model at rest, in the world.
    Bounds bounds() const;
    /// The limb's joint as now posed, without the lean. Throws if the model has no such limb.
    Vec3 limbPosition(std::string_view limb) const;
    Pose pose() const;

    Asset<Model> model;
    Color team = blueTeam;
    Color tint;  ///< Multiplies every colour, and the opacity.
    float opacity = 1;
    Palette palette;
    float shadow = 0;  ///< The radius of a soft shadow under the object.
    float ground = 0;  ///< The height in the world at which that shadow lies.
    float lean = 0;    ///< Degrees away from the camera: 28 shows a troop's face to the battle camera.
    std::string loop;  ///< A clip that plays for ever, for what needs no `Animator`.
    /// Set by an `Animator`, and asked only when the pose is needed.
    std::function<void(Pose&)> poser;

private:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace korvane
