#include "collection/widgets/page_snap.h"

#include "engine/scene/description.h"
#include "engine/ui/layouts.h"
#include "engine/ui/scroll_view.h"

namespace korvane {
namespace {

constexpr float blendRate = 15;
/// Faster than this, the content flies on by itself.
constexpr float flingSpeed = 800;
constexpr float closeEnough = 0.001F;
constexpr Vec3 centredScale{1.4F, 1.4F, 1};

}  // namespace

void gridsnap::describe(Description<gridsnap>& type) {
    type.field("spareCells", &gridsnap::spareCells);
    type.state("currentCell", &gridsnap::currentCell);
    type.state("done", &gridsnap::done);
    type.method("touchDown", &gridsnap::touchDown);
    type.method("touchUp", &gridsnap::touchUp);
    type.method("showCell", &gridsnap::showCell);
}

void gridsnap::touchUp() {
    targetPos = {scrollRect->withinTravel(nearestStop()), 0};
    done = false;
}

void gridsnap::showCell(int index) {
    scrollRect->stop();
    targetPos = {areaOf(scrollRect->object()).center().x - object().child(index)->localPosition().x, 0};
    done = false;
}

int gridsnap::currentCell() const {
    const float middle = areaOf(scrollRect->object()).center().x - place();
    const auto distance = [middle](const Ref<Object>& cell) { return std::abs(cell->localPosition().x - middle); };
    const auto& cells = object().children();
    return static_cast<int>(std::ranges::min_element(cells, {}, distance) - cells.begin());
}

void gridsnap::onCreate() {
    grid = get<Grid>();
    rect = get<Box>();
    scrollRect = object().getInParents<ScrollView>();
    const auto cells = static_cast<float>(object().childCount());
    const float width = (cells + static_cast<float>(spareCells)) * grid->cell.x + (cells - 1) * grid->spacing.x;
    rect->setSize({width, rect->size().y});
}

void gridsnap::onFrame() {
    const float t = std::min(clock().delta() * blendRate, 1.F);
    if (!done) std::abs(scrollRect->velocity().x) > flingSpeed ? touchUp() : glide(t);
    scaleCells(t);
}

float gridsnap::step() const {
    return grid->cell.x + grid->spacing.x;
}

float gridsnap::nearestStop() const {
    return std::nearbyint(place() / step()) * step();
}

void gridsnap::glide(float t) {
    scrollRect->stop();
    const Vec2 from = object().localPosition();
    const Vec2 to = blend(from, targetPos, t);
    // Far from the origin a float is too coarse for the last of the way.
    done = glm::distance(to, targetPos) < closeEnough || (to == from && t > 0);
    object().setLocalPosition({done ? targetPos : to, 0});
}

void gridsnap::scaleCells(float t) {
    for (const auto& cell : object().children()) {
        const Vec3 wanted = cell->localPosition().x == -nearestStop() ? centredScale : Vec3(1);
        cell->setLocalScale(blend(cell->localScale(), wanted, t));
    }
}

}  // namespace korvane
