/*
 * Moves the content of a scroll view so that it settles with one cell in the middle. `touchUp` and
 * `showCell` choose `targetPos` and clear `done`, and `onFrame` then eases the content there until
 * `approachTarget` sets `done` again. `touchDown` sets it as well, which leaves the content to the
 * finger. All positions derive from `step`, so a page must be worked out before the cell size
 * changes.
 */
#include "collection/widgets/page_snap.h"

#include "engine/scene/description.h"
#include "engine/ui/interface.h"
#include "engine/ui/layouts.h"
#include "engine/ui/scroll_view.h"

namespace korvane {
namespace {

constexpr float snapRate = 15;     // Per second.
constexpr float flingSpeed = 800;  // Faster than this, the content glides on.
constexpr float closeEnough = 0.001F;
constexpr float centredScale = 1.4F;
constexpr int spareCells = 2;

}  // namespace

void gridsnap::describe(Description<gridsnap>& type) {
    type.field("paged", &gridsnap::paged);
    type.field("firstPage", &gridsnap::firstPage);
    type.state("currentCell", &gridsnap::currentCell);
    type.method("touchDown", &gridsnap::touchDown);
    type.method("touchUp", &gridsnap::touchUp);
    type.method("showCell", &gridsnap::showCell);
}

void gridsnap::onStart() {
    grid = get<Grid>();
    rect = get<Box>();
    scrollRect = object().getInParents<ScrollView>();
    sizeContent();
    if (!paged) return;
    showCell(firstPage);
    // A share of 1 jumps straight to the first page, with no slide on opening.
    approachTarget(1);
}

void gridsnap::onFrame() {
    const float t = std::min(clock().delta() * snapRate, 1.F);
    if (paged) fitPagesToView();
    if (!done && std::abs(scrollRect->velocity().x) > flingSpeed) {
        // While the content still glides fast, only the target is renewed. The scroll view is not
        // stopped until the speed has fallen to `flingSpeed`.
        touchUp();
    } else if (!done) {
        approachTarget(t);
    }
    if (!paged) enlargeCentred(t);
}

void gridsnap::touchUp() {
    // The content can move by half of what overhangs the view to either side: 700 wide in a view
    // of 300 gives 200. Content that is narrower than the view gets a limit of 0.
    const float limit = std::max(rect->size().x - areaOf(scrollRect->object()).size().x, 0.F) / 2;
    targetPos = std::clamp(nearestRest(), -limit, limit);
    done = false;
}

void gridsnap::showCell(int cell) {
    scrollRect->stop();
    targetPos = restFor(cell);
    done = false;
}

int gridsnap::currentCell() const {
    // Others may ask before `onStart` has found the grid.
    if (!grid) return firstPage;
    // The inverse of `restFor`: with five cells and a step of 100, cell 0 rests at 200, so an x of
    // 90 gives 1.1 and thus cell 1.
    const auto cell = std::lround((restFor(0) - object().localPosition().x) / step());
    return std::clamp(static_cast<int>(cell), 0, object().childCount() - 1);
}

void gridsnap::fitPagesToView() {
    const Vec2 view = areaOf(scrollRect->object()).size();
    if (grid->cell == view) return;
    // Read before the cell is resized, because the current x only makes sense with the old step.
    const int page = currentCell();
    grid->cell = view;
    sizeContent();
    showCell(page);
    approachTarget(1);
    service<Interface>().layoutChanged();
}

void gridsnap::sizeContent() {
    const int cells = object().childCount();
    // The spare room lets the outer cells reach the middle: five cells of 100 without spacing
    // become 700 wide, and a view of 300 then allows the 200 that cell 0 needs.
    const float spare = paged ? 0 : spareCells * grid->cell.x;
    rect->setSize({static_cast<float>(cells) * step() - grid->spacing.x + spare, rect->size().y});
}

void gridsnap::approachTarget(float t) {
    // Otherwise the view's own scrolling would go on moving the content against this.
    scrollRect->stop();
    Vec3 position = object().localPosition();
    position.x = blend(position.x, targetPos, t);
    done = std::abs(position.x - targetPos) < closeEnough;
    // Blending alone comes ever closer without having to arrive, so the last bit is set exactly.
    if (done) position.x = targetPos;
    object().setLocalPosition(position);
}

void gridsnap::enlargeCentred(float t) const {
    const float centre = -nearestRest();
    for (const auto& child : object().children()) {
        const float size = std::abs(child->localPosition().x - centre) < closeEnough ? centredScale : 1;
        child->setLocalScale(glm::mix(child->localScale(), Vec3(size, size, 1), t));
    }
}

float gridsnap::step() const {
    return grid->cell.x + grid->spacing.x;
}

float gridsnap::nearestRest() const {
    return paged ? restFor(currentCell()) : std::nearbyint(object().localPosition().x / step()) * step();
}

float gridsnap::restFor(int cell) const {
    // Cells lie symmetrically about the content's middle. With five cells and a step of 100, cells
    // 0, 2 and 4 rest at 200, 0 and -200.
    return static_cast<float>(object().childCount() - 1 - 2 * cell) * step() / 2;
}

}  // namespace korvane
