/*
 * Counts crowns towards a chest, shows the share collected and opens the chest when there are
 * enough. A count that is full at the login has its contents fetched ahead, and getChest goes on
 * only once they are confirmed. Each late frame clamps the count and redraws everything from it.
 */
#include "collection/chests/crown_chest.h"

#include "account/kept_state.h"
#include "collection/chests/chest_reveal.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"

namespace korvane {

void crownChest::describe(Description<crownChest>& type) {
    type.field("slider", &crownChest::slider).required();
    type.field("qtyHas", &crownChest::qtyHas).required();
    type.field("qtyMax", &crownChest::qtyMax).required();
    type.field("whenReady", &crownChest::whenReady).required();
    type.field("crownCvs", &crownChest::crownCvs).required();
    type.state("cardHas", &crownChest::cardHas);
    type.method("getChest", &crownChest::getChest);
}

void crownChest::resume(float crowns) {
    cardHas = crowns;
    if (isFull()) get<chestSpecial>()->calcCards();
}

void crownChest::getChest() {
    if (!isFull() || !get<chestSpecial>()->confirmContents()) return;
    // Before the reveal saves.
    cardHas = 0;
    // The count is also held in KeptState, so both have to drop to 0 together.
    KeptState::Instance(app()).crowns = 0;
    openChest(crownCvs, "canvasCrown", *get<chestSpecial>());
}

void crownChest::onCreate() {
    qtyMax->setText(floatText(cardMax));
}

void crownChest::onLateFrame() {
    cardHas = std::clamp<float>(cardHas, 0, rules::crownsPerCrownChest);
    Vec3 scale = slider->localScale();
    // With 7 of 10 crowns the slider is scaled to 0.7.
    scale.x = std::min(cardHas / cardMax, 1.F);
    slider->setLocalScale(scale);
    qtyHas->setText(std::to_string(static_cast<int>(cardHas)));
    whenReady->setShown(isFull());
}

}  // namespace korvane
