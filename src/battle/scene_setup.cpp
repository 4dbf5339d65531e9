/*
 * Adjusts objects already in the scene once, on load or at start, and does nothing per frame. The
 * components are independent: they share no state and need no order among themselves. Two depend
 * on the side, one treating both alike, the other acting for red alone.
 */
#include "battle/scene_setup.h"

#include "account/scenes.h"
#include "engine/render/camera.h"
#include "engine/scene/description.h"
#include "engine/scene/screen.h"
#include "engine/ui/canvas.h"
#include "rules/trophies.h"
#include "units/contract.h"

namespace korvane {

void sideSetter::onSceneLoaded(int buildIndex) {
    if (buildIndex != scenes::buildIndexOf(scene(), rules::arenaScene(1))) return;

    for (const Side side : {Side::Red, Side::Blue}) {
        const auto [left, right, king] = names::towersOf(side);
        // The layer goes to the whole tree under each tower, so its children change with it.
        for (const auto tower : {king, left, right}) scene().find(tower)->setLayerOfTree(layersOf(side).mytowerlayer);
    }
}

void camRatio::describe(Description<camRatio>& type) {
    type.field("targetAspect", &camRatio::targetAspect);
}

void camRatio::onStart() {
    for (const auto& camera : scene().findAllByTag(tags::mainCamera)) camera->get<Camera>()->leastAspect = targetAspect;
}

void canvasFindCam::onStart() {
    get<Canvas>()->facesCamera = true;
}

void SwappedForRed::describe(Description<SwappedForRed>& type) {
    type.field("blue", &SwappedForRed::blue).required();
    type.field("red", &SwappedForRed::red).required();
}

void SwappedForRed::onStart() {
    if (localSide(app()) != Side::Red) return;

    // Kept before the first write, which would otherwise lose it. These are local positions, so
    // the places are truly exchanged only if both parents share one frame.
    const Vec3 ownEnd = blue->localPosition();
    blue->setLocalPosition(red->localPosition());
    red->setLocalPosition(ownEnd);
}

void BattleFieldOrientation::onStart() {
    service<Screen>().setOrientation(ScreenOrientation::Landscape);
}

}  // namespace korvane
