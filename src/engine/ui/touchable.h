#pragma once

#include "engine/scene/event.h"
#include "engine/ui/listeners.h"

namespace korvane {

/// Lets content wire calls to what the pointer does to an object. It takes drags only if one of them is wired.
class Touchable final : public Component,
                        public PressListener,
                        public DragListener,
                        public DropListener,
                        public SelectionListener {
public:
    static void describe(Description<Touchable>& type);

    Event pressed;
    Event released;
    Event tapped;
    Event dragBegan;
    Event dragged;
    Event dragEnded;
    Event droppedOn;
    Event selected;
    Event deselected;

private:
    void onPointerDown(Vec2) override { pressed(); }
    void onPointerUp() override { released(); }
    void onTap() override { tapped(); }
    bool takesDrag(const Drag&) const override { return !dragBegan.empty() || !dragged.empty() || !dragEnded.empty(); }
    void onDragBegin(const Drag&) override { dragBegan(); }
    void onDrag(const Drag&) override { dragged(); }
    void onDragEnd(const Drag&) override { dragEnded(); }
    void onDrop(Object&) override { droppedOn(); }
    void onSelect() override { selected(); }
    void onDeselect() override { deselected(); }
};

}  // namespace korvane
