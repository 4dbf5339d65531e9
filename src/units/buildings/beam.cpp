/*
 * Works out how a beam's damage grows, and draws the beam. BeamRamp adds up time through hold and
 * turns it into a factor at each hit, while BeamScript lights, moves or puts out three objects
 * each late frame, following isAttacking and the building's target.
 */
#include "units/buildings/beam.h"

#include "engine/render/line.h"
#include "engine/scene/description.h"
#include "units/buildings/defence.h"

namespace korvane {
namespace {

constexpr float firstStageEnd = 2;
constexpr float secondStageEnd = 4;
constexpr float firstStageFactor = 0.05F;
constexpr float secondStageFactor = 0.2F;

}  // namespace

// The factor stays as it was unless a branch matches. Hits at 0.5, 1.3, 2.1, 3.7 and 4.5 seconds
// give 0.05, 0.05, 0.2, 0.2 and 4.5. If the first hit comes at 3, chargeA stays unset and the
// factor remains 0.2.
float BeamRamp::nextHit() {
    if (timer <= firstStageEnd && !chargeA) {
        chargeA = true;
        factor = firstStageFactor;
    } else if (timer >= firstStageEnd && timer <= secondStageEnd && !chargeB) {
        chargeB = true;
        factor = secondStageFactor;
    } else if (timer >= secondStageEnd && chargeA && chargeB) {
        factor = timer;
    }
    return factor;
}

void BeamScript::describe(Description<BeamScript>& type) {
    type.field("beamLineTemplates", &BeamScript::beamLineTemplates).required();
    type.field("beamStartTemplates", &BeamScript::beamStartTemplates).required();
    type.field("beamEndTemplates", &BeamScript::beamEndTemplates).required();
    type.field("currentBeam", &BeamScript::currentBeam);
    type.field("textureScrollSpeed", &BeamScript::textureScrollSpeed);
    type.field("textureLengthScale", &BeamScript::textureLengthScale);
    type.field("spawnPoint", &BeamScript::spawnPoint).required();
    type.field("bldcannon", &BeamScript::building).required();
    type.state("isAttacking", &BeamScript::isAttacking);
}

void BeamScript::onLateFrame() {
    // putOut also clears isAttacking, so it has to be set anew before a beam is lit again.
    if (!isAttacking || !building->bestTarget) return putOut();
    if (!pre) light();
    ShootBeamInDir(spawnPoint->position(), building->bestTarget->position() - object().position());
}

void BeamScript::light() {
    const auto create = [this](const std::vector<TemplateRef>& choice) -> Object& {
        // A currentBeam outside the list makes at throw, a negative one too, since the cast turns
        // it into a huge index.
        return scene().create(choice.at(static_cast<std::size_t>(currentBeam)), {.parent = object()});
    };
    beamStart = create(beamStartTemplates);
    beamEnd = create(beamEndTemplates);
    beam = create(beamLineTemplates);
    pre = true;
}

void BeamScript::putOut() {
    isAttacking = false;
    if (!std::exchange(pre, false)) return;
    for (const auto& part : {beam, beamStart, beamEnd}) part->remove();
}

void BeamScript::ShootBeamInDir(Vec3 start, Vec3 dir) {
    // dir is measured from this object, not from start, so end falls on the target.
    const Vec3 end = object().position() + dir;
    beamStart->setPosition(start);
    beamEnd->setPosition(end);
    beamStart->lookAt(end);
    beamEnd->lookAt(start);

    Line& line = *beam->get<Line>();
    line.points = {start, end};
    // Keeps a ripple's length the same at any distance: 6 units at a scale of 3 make 2 ripples.
    // The scale must not be 0.
    line.ripples = glm::distance(start, end) / textureLengthScale;
    line.rippleOffset -= clock().delta() * textureScrollSpeed;
}

}  // namespace korvane
