/*
 * Fills two panels of a chest slot from that slot's controller. The gem price is worked out once,
 * on creation, and written back to the controller, while the preview is read afresh at each
 * enabling.
 */
#include "collection/chests/slot_dialogs.h"

#include "account/account.h"
#include "account/language.h"
#include "collection/chests/chest_slot.h"
#include "collection/chests/chest_texts.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace korvane {

void unlockGems::describe(Description<unlockGems>& type) {
    type.field("chestcontroller", &unlockGems::chestcontroller).required();
    type.field("gemText", &unlockGems::gemText).required();
    type.method("Accept", &unlockGems::Accept);
}

int unlockGems::gemAmount() const {
    // A slot without a chest has no kind and costs 0 gems; otherwise the price follows the kind
    // and the seconds still left.
    const auto kind = chestcontroller->kind();
    return kind ? rules::gemPriceToOpen(*kind, static_cast<float>(chestcontroller->secondsLeft())) : 0;
}

void unlockGems::onCreate() {
    // The label is written from the stored price, so the figure shown and the one the controller
    // holds agree.
    chestcontroller->gemsRequired = gemAmount();
    gemText->setText(std::to_string(chestcontroller->gemsRequired));
}

void ChestPreview::describe(Description<ChestPreview>& type) {
    type.field("slot", &ChestPreview::slot).required();
    type.field("slotPicture", &ChestPreview::slotPicture).required();
    type.field("picture", &ChestPreview::picture).required();
    type.field("title", &ChestPreview::title).required();
    type.field("cards", &ChestPreview::cards).required();
    type.field("coins", &ChestPreview::coins).required();
    type.field("time", &ChestPreview::time).required();
}

void ChestPreview::onEnable() {
    // The slot must hold a chest when this panel is enabled: value() throws on an empty kind.
    const rules::ChestYield yield = rules::chestYield(slot->kind().value(), Account::of(scene()).arenaLevel);
    picture->setSprite(slotPicture->sprite());
    title->setText(tableText(app(), "chest-" + slot->typeofChest));
    cards->setText(cardYieldText(yield));
    coins->setText(coinYieldText(yield));
    time->setText(hoursText(slot->secondsLeft()));
}

}  // namespace korvane
