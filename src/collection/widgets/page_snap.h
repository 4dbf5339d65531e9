#pragma once

#include "engine/scene/component.h"

namespace korvane {

class Box;
class Grid;
class ScrollView;

/// On the content of a horizontal scroll view: brings it to rest on a whole cell, and enlarges the one in the middle.
class gridsnap final : public Component {
public:
    static void describe(Description<gridsnap>& type);

    void touchDown() { done = true; }
    void touchUp();
    /// Slides to a child, counted from 0.
    void showCell(int cell);
    /// The child that is nearest to the middle.
    int currentCell() const;

private:
    void onStart() override;
    void onFrame() override;
    void fitPagesToView();
    void sizeContent();
    void approachTarget(float t);
    void enlargeCentred(float t) const;
    float step() const;
    float nearestRest() const;
    /// The content's x at which that child is in the middle.
    float restFor(int cell) const;

    /// Each cell is a page that fills the view: none is enlarged, and there is no spare room at the ends.
    bool paged = false;
    int firstPage = 0;

    Ref<Grid> grid;
    Ref<Box> rect;
    Ref<ScrollView> scrollRect;
    float targetPos = 0;
    bool done = false;
};

}  // namespace korvane
