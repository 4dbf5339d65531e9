#pragma once

#include "engine/scene/component.h"
#include "engine/ui/listeners.h"

namespace korvane {

class Label;

/// An item that can be dragged into an empty `Slot`, and goes back if it is dropped anywhere else.
class DragHandeler final : public Component, public DragListener {
public:
    static Ref<Object> itemBeingDragged(Application& app);

private:
    void onDragBegin(const Drag&) override;
    void onDrag(const Drag& drag) override { object().setPosition({drag.point, 0}); }
    void onDragEnd(const Drag&) override;

    Vec3 startPosition{0};
    Ref<Object> startParent;
};

/// Holds one item, as its child.
class Slot final : public Component, public DropListener {
public:
    Ref<Object> item() const { return object().child(0); }

private:
    void onDrop(Object&) override;
};

/// Told when an item has been dropped into a slot below it.
class IHasChanged {
public:
    virtual void HasChanged() = 0;

protected:
    ~IHasChanged() = default;
};

/// Lists the items of some slots in a label.
class Inventory final : public Component, public IHasChanged {
public:
    static void describe(Description<Inventory>& type);

    void HasChanged() override;

private:
    void onStart() override { HasChanged(); }

    Ref<Object> slots;
    Ref<Label> inventoryText;
};

/// Marks a button, and does nothing.
class btn_data_find final : public Component {};

}  // namespace korvane
