/*
 * Walks down the object tree and gives each box its size and place. An arrangement that is running
 * places the boxes of its children, except loose ones; the others follow their parent's area. An
 * arrangement may also resize its own box to fit, so areas are read again after that step. Each
 * box gets its size before its contents are laid out, because they depend on it.
 */
#include "engine/ui/layouts.h"

#include "engine/scene/description.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"

namespace korvane {
namespace {

void layOutInside(Box& box) {
    // The label may change the box's size, so it goes before the children.
    if (const Ref<Label> label = box.get<Label>()) label->fitBox(box);
    layOutChildren(box.object(), box.area());
}

// The part of the spare room that goes in front of a child. Stretch gives 0, which places it at
// the left or top.
float share(Stack::Side side) {
    return side == Stack::Side::Stretch ? 0 : static_cast<float>(side) / 2;
}

}  // namespace

void layOutChildren(const Object& object, Area area) {
    const Ref<Box> own = object.get<Box>();
    const Ref<Arrangement> arrangement = own ? object.get<Arrangement>() : nullptr;
    const bool arranges = arrangement && arrangement->running();
    if (arranges) {
        std::vector<Box*> arranged;
        for (const auto& child : object.children()) {
            Box* box = child->get<Box>().pointer();
            if (child->shownSelf() && box && !box->loose) arranged.push_back(box);
        }
        arrangement->arrange(*own, arranged);
        // Children that are not arranged get the area as the arrangement left it.
        area = own->area();
    }
    for (const auto& child : object.children()) {
        if (!child->shownSelf() || child->get<Canvas>()) continue;
        const Ref<Box> box = child->get<Box>();
        if (!box) {
            layOutChildren(*child, area);
        } else if (!arranges || box->loose) {
            box->follow(area);
            layOutInside(*box);
        }
    }
}

void Arrangement::describe(Description<Arrangement>& type) {
    type.field("padding", &Arrangement::padding);
    type.field("fit", &Arrangement::fit);
}

Area Arrangement::inner(const Box& own) const {
    return {own.area().min + Vec2(padding.x, padding.y), own.area().max - Vec2(padding.z, padding.w)};
}

void Grid::describe(Description<Grid>& type) {
    type.base<Arrangement>();
    type.field("cell", &Grid::cell);
    type.field("spacing", &Grid::spacing);
    type.field("columns", &Grid::columns);
    type.field("keepPlaces", &Grid::keepPlaces);
}

void Grid::promote(const Object& child) {
    // Promoting a child again changes nothing and asks for no new layout.
    if (promoted.insert(child.id()).second) service<Interface>().layoutChanged();
}

void Grid::arrange(Box& own, std::span<Box* const> children) {
    const Vec2 pitch = cell + spacing;
    const int count = static_cast<int>(children.size());
    // The last column needs no spacing after it, so one spacing is added to the width: 500 wide
    // with cells of 100 and spacing of 20 gives 520 / 120, so 4 columns.
    const int across =
        std::max(columns > 0 ? columns : static_cast<int>((inner(own).size().x + spacing.x) / pitch.x), 1);
    // Rounds up: 7 children in 3 columns take 3 rows.
    const int rows = (count + across - 1) / across;
    // A single row that is not full counts just its own children, so it is centered as a whole.
    // Without children the result would be minus the spacing, hence the lower limit.
    const Vec2 extent = glm::max(Vec2(std::min(across, count), rows) * pitch - spacing, 0.F);
    if (fit) own.fitTo(1, extent.y + padding.y + padding.w);

    std::vector<Box*> ordered(children.begin(), children.end());
    if (keepPlaces) std::ranges::sort(ordered, {}, &Box::id);
    // Brings promoted children to the front and keeps the order within both parts.
    std::ranges::stable_partition(ordered,
                                  [this](const Box* child) { return promoted.contains(child->object().id()); });
    const Vec2 first{inner(own).center().x - extent.x / 2, inner(own).max.y};
    int place = 0;
    for (Box* child : ordered) {
        child->resize(cell);
        // With 4 columns, place 5 is one pitch right of the first cell and one pitch down, as y
        // points up.
        child->moveCornerTo(first + Vec2(place % across, -(place / across)) * pitch);
        // Goes straight to the children, skipping the label's fit, so the box keeps the size of
        // its cell.
        layOutChildren(child->object(), child->area());
        ++place;
    }
}

void Stack::describe(Description<Stack>& type) {
    type.base<Arrangement>();
    type.field("horizontal", &Stack::horizontal);
    type.field("spacing", &Stack::spacing);
    type.field("along", &Stack::along);
    type.field("across", &Stack::across);
}

void Stack::arrange(Box& own, std::span<Box* const> children) {
    const int main = horizontal ? 0 : 1;
    const int other = 1 - main;
    // Starts one spacing short because the loop adds one for each child: three of 100 with spacing
    // 10 make 320.
    float length = children.empty() ? 0 : -spacing;
    for (Box* child : children) {
        child->follow(inner(own));
        // Set before the inside is laid out, so a label that fits its height measures with the
        // stretched width.
        if (across == Side::Stretch) child->fitTo(other, inner(own).size()[other]);
        layOutInside(*child);
        length += child->size()[main] + spacing;
    }
    // Adds left and right padding for a horizontal stack, bottom and top for a vertical one.
    if (fit) own.fitTo(main, length + padding[main] + padding[main + 2]);

    // Read after the fit, which may have changed the box. Sizes are final by now, and this second
    // pass only moves the children.
    const Area room = inner(own);
    Vec2 offset{0};  // Rightward and downward.
    offset[main] = (room.size()[main] - length) * share(along);
    for (Box* child : children) {
        offset[other] = (room.size()[other] - child->size()[other]) * share(across);
        child->moveCornerTo({room.min.x + offset.x, room.max.y - offset.y});
        offset[main] += child->size()[main] + spacing;
    }
}

}  // namespace korvane
