#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace korvane {

class Label;

/// "03:53:20". Whole days are left out.
std::string clockText(double seconds);

/// The timer of a chest slot, of the free chest or of the shop. It stands still while its object is hidden.
class CountDown final : public Component {
public:
    static void describe(Description<CountDown>& type);

    void startTimer(double from);
    /// Empties its label, and does not count as reaching zero.
    void stopTimer();

    /// In seconds; it may end a little below 0. At this size a float is too coarse to count frames.
    double timeLeft = 90000;

private:
    void onFrame() override;
    Routine refresh();
    void reachZero();

    Ref<Label> text;
    Ref<Label> textFree;   ///< For a chest: reads "Open Chest" at zero.
    bool ifCards = false;  ///< For the shop: renews the three offers at zero.
    Event onZero;
    RoutineHandle refreshing;
};

}  // namespace korvane
