/*
 * Spreads the login record over the crown chest, the free chest and the four slots, and saves the
 * slots afterwards. The slots change their own type and report through upChest, and each save
 * sends all four of them together with the unlocking state and the gems.
 */
#include "collection/chests/chests.h"

#include <algorithm>

#include "account/account.h"
#include "account/backend_form.h"
#include "collection/chests/chest_slot.h"
#include "collection/chests/crown_chest.h"
#include "collection/chests/free_chest.h"
#include "engine/scene/description.h"

namespace korvane {

namespace field = rules::field;

void Chests::describe(Description<Chests>& type) {
    type.field("chestSlots", &Chests::slots);
    type.field("CrownChest", &Chests::CrownChest);
    type.field("freeChest", &Chests::freeChest);
    type.state("chestBeingUnlocked", &Chests::chestBeingUnlocked);
}

void Chests::showChests() {
    const rules::PlayerRecord& record = controller.playerEntries;
    CrownChest->resume(record.crowns);
    freeChest->resume(record.freeChestReady, record.freeChestSeconds);

    chestUnlocking = record.chestUnlocking ? 1 : 0;
    // The timer has to be set before the loop, because StartUP reads it from here.
    chestUnlockTimer = record.unlockSeconds;
    chestBeingUnlocked = record.unlockingSlot;
    for (std::size_t number = 0; number < slots.size(); ++number) {
        chestController& slot = *slots[number];
        // Goes in first: assignChests draws the slot and asks for its contents by this type.
        slot.typeofChest = record.chests[number];
        slot.assignChests();
        if (record.chestUnlocking) slot.StartUP(chestBeingUnlocked);
    }
}

Ref<chestController> Chests::findEmpty() {
    for (const auto& slot : slots) {
        // Brings the other spelling of an empty slot to "", the one form that the search below
        // looks for.
        if (rules::isEmptyChestSlot(slot->typeofChest)) slot->typeofChest = "";
    }
    const auto empty = std::ranges::find_if(slots, [](const auto& slot) { return slot->typeofChest.empty(); });
    return empty == slots.end() ? nullptr : *empty;
}

void Chests::upChest(const std::string& Chest) {
    // Until the record is applied, the slots may not hold the player's chests yet, and a save
    // would send them as they are.
    if (controller.recordApplied) updateChests(Chest);
}

void Chests::updateChests(const std::string& typeOfChest) {
    BackendForm form(controller.app(), controller.hash, controller.tempName);
    int slotField = field::firstChestSlot;
    // The slots take consecutive field numbers, from firstChestSlot for slot 0 to firstChestSlot +
    // 3 for slot 3, so their order in the array is part of what is saved.
    for (const auto& slot : slots) form.add(slotField++, slot->typeofChest);
    form.add(field::unlockingSlot, chestBeingUnlocked)
        .add(field::unlockingState, chestUnlocking)
        .add(field::chestKind, typeOfChest)
        .add(field::chestSaveGems, controller.Gems);
    controller.keepSave(controller.addresses.uUpdateChests, form);
}

int Chests::crownsTowardChest() const {
    return static_cast<int>(CrownChest->cardHas);
}

}  // namespace korvane
