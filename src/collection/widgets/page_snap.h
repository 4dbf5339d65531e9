#pragma once

#include "engine/scene/component.h"

namespace korvane {

class Box;
class Grid;
class ScrollView;

/// On the content of a horizontal scroll view: brings it to rest a whole number of cells from the view's pivot, and
/// enlarges a cell that stands exactly there.
class gridsnap final : public Component {
public:
    static void describe(Description<gridsnap>& type);

    void touchDown() { done = true; }
    void touchUp();
    /// Glides to the child of that index.
    void showCell(int index);
    /// The index of the child that is nearest to the middle of the view.
    int currentCell() const;

private:
    void onCreate() override;
    void onFrame() override;
    float step() const;
    float place() const { return object().localPosition().x; }
    float nearestStop() const;
    void glide(float t);
    void scaleCells(float t);

    int spareCells = 2;  ///< Room beyond the outer cells, so that they too can reach the middle.
    Ref<Grid> grid;
    Ref<Box> rect;
    Ref<ScrollView> scrollRect;
    Vec2 targetPos{0};
    bool done = true;
};

}  // namespace korvane
