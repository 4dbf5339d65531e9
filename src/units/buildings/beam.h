#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template_ref.h"

namespace korvane {

class bldcannon;

/// How a beam heats up on one target: two weak stages, and then more with every second.
class BeamRamp {
public:
    void hold(float seconds) { timer += seconds; }
    /// The factor on the base damage. A stage that no hit falls into is never passed.
    float nextHit();

private:
    float timer = 0;
    float factor = 0;
    bool chargeA = false;
    bool chargeB = false;
};

/// Draws a building's beam, on its owner's client.
class BeamScript final : public Component {
public:
    static void describe(Description<BeamScript>& type);

    bool isAttacking = false;

private:
    void onLateFrame() override;
    void light();
    void putOut();
    void ShootBeamInDir(Vec3 start, Vec3 dir);

    std::vector<TemplateRef> beamLineTemplates;
    std::vector<TemplateRef> beamStartTemplates;
    std::vector<TemplateRef> beamEndTemplates;
    int currentBeam = 0;           ///< The index into those three.
    float textureScrollSpeed = 8;  ///< Ripples that pass in a second.
    float textureLengthScale = 3;  ///< The length of one.
    Ref<Object> spawnPoint;
    Ref<bldcannon> building;

    Ref<Object> beam;
    Ref<Object> beamStart;
    Ref<Object> beamEnd;
    bool pre = false;  ///< Those three exist.
};

}  // namespace korvane
