#pragma once

#include "engine/math.h"

// A component takes part in pointer handling by implementing these. Each event goes to the running listeners of the
// nearest object, from the one under the pointer upward, that has any. Points are screen points.
namespace korvane {

class Object;

class PressListener {
public:
    /// One that is not still keeps the press from its ancestors, but hears nothing of it.
    virtual bool takesPresses() const { return true; }
    virtual void onPointerDown(Vec2 /*point*/) {}
    /// On release, or when the press becomes another object's drag.
    virtual void onPointerUp() {}
    /// After `onPointerUp`, if the pointer was released over the object.
    virtual void onTap() {}

protected:
    ~PressListener() = default;
};

struct Drag {
    Vec2 start;
    Vec2 point;
    Vec2 step;  ///< Since the last frame.
};

class DragListener {
public:
    /// A drag that is refused is offered to the ancestors.
    virtual bool takesDrag(const Drag&) const { return true; }
    virtual void onDragBegin(const Drag&) {}
    /// In every frame, moved or not.
    virtual void onDrag(const Drag&) {}
    /// After the drop.
    virtual void onDragEnd(const Drag&) {}

protected:
    ~DragListener() = default;
};

class DropListener {
public:
    virtual void onDrop(Object& dragged) = 0;

protected:
    ~DropListener() = default;
};

/// The object that takes a press becomes the selected one, until the next press.
class SelectionListener {
public:
    virtual void onSelect() {}
    virtual void onDeselect() {}

protected:
    ~SelectionListener() = default;
};

}  // namespace korvane
