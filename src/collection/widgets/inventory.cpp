/*
 * Lets an item be dragged from slot to slot and lists the slots' items in a label. The
 * application's `DragHandeler` singleton names the item under way from the start of a drag to its
 * end, and `Slot::onDrop` reads it there. The drop therefore has to arrive before `onDragEnd`,
 * which clears the singleton and then tells from the parent whether a slot took the item.
 */
#include "collection/widgets/inventory.h"

#include "engine/scene/description.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"

namespace korvane {

Ref<Object> DragHandeler::itemBeingDragged(Application& app) {
    const Ref<DragHandeler> item = app.singleton<DragHandeler>();
    return item ? Ref<Object>(item->object()) : nullptr;
}

void DragHandeler::onDragBegin(const Drag&) {
    app().singleton<DragHandeler>() = *this;
    startPosition = object().position();
    startParent = object().parent();
    object().getOrAdd<Group>().solid = false;  // Or it would hide the slot under the pointer.
}

void DragHandeler::onDragEnd(const Drag&) {
    app().singleton<DragHandeler>() = nullptr;
    get<Group>()->solid = true;
    // A changed parent means that a slot took the item, so only an unclaimed one goes back.
    if (object().parent() == startParent) object().setPosition(startPosition);
}

void Slot::onDrop(Object&) {
    const Ref<Object> dragged = DragHandeler::itemBeingDragged(app());
    // An item dropped on its own slot is refused here too, since it is still that slot's child,
    // and `onDragEnd` then puts it back.
    if (item() || !dragged) return;
    dragged->setParent(object());
    if (const auto owner = object().getInParents<IHasChanged>()) owner->HasChanged();
}

void Inventory::describe(Description<Inventory>& type) {
    type.field("slots", &Inventory::slots).required();
    type.field("inventoryText", &Inventory::inventoryText).required();
}

void Inventory::HasChanged() {
    constexpr const char* dash = " - ";
    // Items A and B give " - A - B - ", and no items a single dash.
    std::string text = dash;
    for (const auto& slot : slots->children()) {
        if (const Ref<Object> item = slot->get<Slot>()->item()) text += item->name() + dash;
    }
    inventoryText->setText(std::move(text));
}

}  // namespace korvane
