#pragma once

#include "engine/ui/widget.h"

namespace korvane {

/// What holds for an object together with all below it.
class Group final : public Widget {
public:
    static void describe(Description<Group>& type);

    float opacity = 1;
    bool solid = true;   ///< When not, the pointer passes through.
    bool clips = false;  ///< Cuts off what reaches beyond the object's rectangle.

private:
    void style(Brush& brush) override;
    bool admitsPointer(bool insideArea) const override { return solid && (insideArea || !clips); }
};

/// Springs into view each time its object is shown. Only the look changes: taps find it in its final place.
class PopIn final : public Widget {
public:
    static void describe(Description<PopIn>& type);

    float seconds = 0.22F;
    float from = 0.8F;  ///< Its scale at first; 1 only fades it in.

private:
    void onEnable() override { shownAt = clock().realTime(); }
    void style(Brush& brush) override;

    double shownAt = 0;
};

}  // namespace korvane
