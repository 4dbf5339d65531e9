/*
 * Lays out a box inside the area of its outer box. In each direction, `follow` either keeps the
 * wanted size at the anchor or stretches the box between margins, then moves the object by as much
 * as its anchor point has moved. Offsets from the anchor thus survive a change of the parent's
 * size.
 */
#include "engine/ui/box.h"

#include "engine/scene/description.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface.h"

namespace korvane {

void Box::describe(Description<Box>& type) {
    type.field("anchor", &Box::anchor);
    type.field("pivot", &Box::pivot);
    type.field("size", &Box::wanted);
    type.field("fill", &Box::fill);
    type.field("fillX", &Box::fillX);
    type.field("fillY", &Box::fillY);
    type.field("span", &Box::span);
    type.field("loose", &Box::loose);
}

void Box::setSize(Vec2 size) {
    if (std::exchange(wanted, size) == size) return;
    for (const int direction : {0, 1}) {
        // With margins the parent decides the length, so the new size is only remembered there.
        if (!margins(direction)) fitTo(direction, size[direction]);
    }
    service<Interface>().layoutChanged();
}

void Box::follow(const Area& parent) {
    Vec2 extent = wanted;
    Vec2 point = parent.min + anchorShare() * parent.size();
    for (const int direction : {0, 1}) {
        const auto margin = margins(direction);
        if (!margin) continue;
        // In a parent from 0 to 200, with a span of 0 to 1 and margins 10 and 20, low is 10, high
        // is 180 and the extent 170. A pivot share of 0.5 puts the point at 95. Margins that cross
        // give an extent of 0.
        const float low = parent.min[direction] + span[direction] * parent.size()[direction] + margin->x;
        const float high = parent.min[direction] + span[direction + 2] * parent.size()[direction] - margin->y;
        extent[direction] = std::max(high - low, 0.F);
        point[direction] = low + pivotShare()[direction] * extent[direction];
    }
    laidOut = extent;

    // Whoever gives an object a new parent also decides where it stands there.
    const bool sameParent = std::exchange(anchoredIn, object().parent()) == object().parent();
    const Vec2 shift = point - std::exchange(anchorPoint, point);
    // The first layout applies the whole shift. Later ones do so only under the same parent, but
    // the new anchor point is stored either way.
    if (!std::exchange(wasAnchored, true) || sameParent) {
        object().setLocalPosition(object().localPosition() + Vec3(shift, 0));
    }
}

void Box::fitTo(int direction, float length) {
    // Starts from the current size so that the other direction keeps its length.
    laidOut = size();
    (*laidOut)[direction] = wanted[direction] = length;
}

void Box::moveCornerTo(Vec2 corner) {
    const Area own = area();
    object().setLocalPosition({corner.x - own.min.x, corner.y - own.max.y, 0});
}

void Box::onCreate() {
    const Ref<Object> parent = object().parent();
    const Ref<Box> outer = parent ? parent->getInParents<Box>() : nullptr;
    // A box with a canvas of its own is not placed by the outer one.
    if (outer && !get<Canvas>()) follow(outer->area());
}

void Box::onEnable() {
    service<Interface>().layoutChanged();
}

void Box::onDisable() {
    service<Interface>().layoutChanged();
}

Vec2 Box::anchorShare() const {
    const int place = static_cast<int>(anchor);
    // Place 5 has remainder 2 and whole quotient 1, which gives the share (1, 0.5).
    return Vec2(place % 3, place / 3) / 2.F;
}

std::optional<Vec2> Box::margins(int direction) const {
    const std::optional<Vec2>& own = direction == 0 ? fillX : fillY;
    // A direction's own margins win over `fill`, whose first two numbers are the low margins and
    // last two the high ones.
    return own || !fill ? own : Vec2((*fill)[direction], (*fill)[direction + 2]);
}

Area areaOf(const Object& object) {
    const Ref<Box> box = object.getInParents<Box>();
    return box ? box->area() : Area{};
}

}  // namespace korvane
