/*
 * Keeps the enabled canvases in drawing order and walks their object trees to lay out, paint and
 * find what lies under a point. Painting goes from parents to children and from first child to
 * last; the pointer search goes the opposite way, so what was drawn last is found first. Questions
 * about the screen bring the layout up to date before they are answered. Each frame begins with
 * the gesture, which asks this class for its targets, and ends with a layout.
 */
#include "engine/ui/interface.h"

#include <ranges>

#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gesture.h"
#include "engine/ui/layouts.h"
#include "engine/ui/widget.h"

namespace korvane {
namespace {

// A nested canvas is in the interface's lists itself, so walking into it here would handle it
// twice.
bool sameCanvas(const Ref<Object>& child) {
    return child->shownSelf() && !child->get<Canvas>();
}

// Takes the brush by value: what the styles change reaches the children but not the siblings. An
// object without a box keeps the area it was given.
void paintTree(const Object& object, Brush brush) {
    if (const Ref<Box> box = object.get<Box>()) brush.area = box->area();
    const auto widgets = running<Widget>(object);
    for (const auto& widget : widgets) widget->style(brush);
    // The window is compared with itself, so this asks about the window alone and not about where
    // the object lies. Either case ends the whole branch.
    if (brush.tint.a <= 0 || (brush.window && !brush.window->overlaps(*brush.window))) return;

    if (!widgets.empty() && brush.visible()) {
        if (brush.window) brush.painter.clipTo(brush.window);
        for (const auto& widget : widgets) widget->paint(brush);
    }
    // Taken after the styles have run, so that a sunk button carries its children along. Each
    // child starts again from this pose.
    const Mat4 pose = brush.pose;
    for (const auto& child : object.children() | std::views::filter(sameCanvas)) {
        brush.pose = pose * compose(child->localPosition(), child->localRotation(), child->localScale());
        paintTree(*child, brush);
    }
}

// Works from the objects' own transforms and not from the brush, so styles that move or scale the
// look do not shift what a point hits.
Ref<Object> topmostIn(Object& object, Area area, Vec2 point) {
    if (const Ref<Box> box = object.get<Box>()) area = box->area();
    // A scale of zero cannot be inverted, so the point is not converted at all.
    const bool flat = object.scale().x * object.scale().y == 0;
    const bool inside = !flat && area.contains(object.toLocal({point, 0}));
    const auto widgets = running<Widget>(object);
    // One widget that refuses the pointer shuts out all objects below it too.
    if (!std::ranges::all_of(widgets, [&](const auto& widget) { return widget->admitsPointer(inside); })) return {};

    for (const auto& child : object.children() | std::views::reverse) {
        if (!sameCanvas(child)) continue;
        if (const Ref<Object> found = topmostIn(*child, area, point)) return found;
    }
    // Comes after the children, which may reach beyond their parent's area.
    if (!inside) return {};
    const bool stops = std::ranges::any_of(widgets, [](const auto& widget) { return widget->stopsPointer(); }) ||
                       has<PressListener>(object) || has<DragListener>(object) || has<DropListener>(object);
    return stops ? Ref<Object>(object) : nullptr;
}

void collectPressable(Object& object, std::vector<Ref<Object>>& found) {
    if (has<PressListener>(object)) found.emplace_back(object);
    for (const auto& child : object.children() | std::views::filter(sameCanvas)) collectPressable(*child, found);
}

// The id settles equal orders, so canvases of the same order keep a fixed sequence.
auto rank(const Canvas* canvas) {
    return std::pair(canvas->order, canvas->id());
}

}  // namespace

Interface::Interface(Application& app) : app(app), gesture(std::make_unique<Gesture>(app, *this)) {}

Interface::~Interface() = default;

void Interface::paintWorld(Painter& painter, Quat facing) {
    for (const Canvas* canvas : worldCanvases) {
        // World canvases are not covered by `layOut`, so they are laid out each time they are
        // painted.
        const Object& root = canvas->object();
        layOutChildren(root, areaOf(root));
        const Mat4 drawn = root.drawnMatrix();
        // The turned pose keeps the drawn position and the root's scale, and replaces just the
        // rotation.
        paintTree(root, {painter, canvas->facesCamera ? compose(drawn[3], facing, root.scale()) : drawn});
    }
}

void Interface::paintScreen(Painter& painter) {
    layOut();
    for (const Canvas* canvas : screenCanvases) {
        const Object& root = canvas->object();
        paintTree(root, {.painter = painter, .pose = root.matrix(), .window = Area{Vec2(0), screenSize}});
    }
    // Lifts the clip that the last widget left on the painter.
    painter.clipTo({});
}

Area Interface::screenArea(const Object& object) {
    layOut();
    return boundsOf(object.matrix(), areaOf(object));
}

Ref<Object> Interface::objectAt(Vec2 point) {
    layOut();
    for (const Canvas* canvas : screenCanvases | std::views::reverse) {
        if (const Ref<Object> found = topmostIn(canvas->object(), {}, point)) return found;
    }
    return {};
}

// The search ends at the nearest object with a press listener. If that one refuses presses, the
// tap is lost and does not pass to a button further up.
Ref<Object> Interface::tapTargetAt(Vec2 point) {
    const Ref<Object> target = nearestWith<PressListener>(objectAt(point));
    return target && takesPresses(*target) ? target : nullptr;
}

std::optional<Vec2> Interface::tapPoint(Object& object) {
    // The middle may be covered, as a dialog covers that of its dimmer.
    constexpr std::array shares{0.5F, 0.25F, 0.75F, 0.03F, 0.97F};
    const Ref<Object> target = nearestWith<PressListener>(object);
    const Area area = screenArea(object).within({Vec2(0), screenSize});
    if (!object.shown() || !target || !area.overlaps(area)) return {};
    // Tries up to 25 points, beginning with the middle of the part that is on the screen, and
    // takes the first where a tap reaches the target.
    for (const float x : shares) {
        for (const float y : shares) {
            const Vec2 point = area.min + Vec2(x, y) * area.size();
            if (tapTargetAt(point) == target) return point;
        }
    }
    return {};
}

std::vector<Ref<Object>> Interface::tappable() {
    std::vector<Ref<Object>> found;
    for (const Canvas* canvas : screenCanvases) collectPressable(canvas->object(), found);
    std::erase_if(found, [this](const Ref<Object>& object) { return !tapPoint(*object); });
    return found;
}

void Interface::select(Ref<Object> object) {
    if (object == selection) return;
    // The new selection is stored before the old one is told. A listener that selects something
    // else meanwhile wins, and the check below then skips `onSelect` for the outdated object.
    tell(std::exchange(selection, object), &SelectionListener::onDeselect);
    if (object == selection) tell(object, &SelectionListener::onSelect);
}

void Interface::layOut() {
    const Vec2 size = app.service<Screen>().size;
    if (!stale && size == screenSize && treeVersion == app.scene().treeVersion()) return;

    screenSize = size;
    treeVersion = app.scene().treeVersion();
    for (Canvas* canvas : screenCanvases) {
        // Has to come first, as the children are laid out in the box that this resizes.
        canvas->fitToScreen();
        layOutChildren(canvas->object(), areaOf(canvas->object()));
    }
    stale = false;
}

void Interface::add(Canvas& canvas) {
    auto& list = canvas.inWorld ? worldCanvases : screenCanvases;
    list.insert(std::ranges::upper_bound(list, rank(&canvas), {}, rank), &canvas);
    layoutChanged();
}

void Interface::remove(Canvas& canvas) {
    // Searches the list that `inWorld` names now, so that flag must keep its value from `add` to
    // here.
    std::erase(canvas.inWorld ? worldCanvases : screenCanvases, &canvas);
}

void Interface::beginFrame() {
    // Done ahead of the gesture, so a hidden object loses the selection before new input is
    // handled.
    if (selection && !selection->shown()) select(nullptr);
    gesture->follow();
}

}  // namespace korvane
