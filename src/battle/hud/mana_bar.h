#pragma once

#include "engine/scene/component.h"

namespace korvane {

class Label;
class Picture;
class Slider;

/// The player's mana. Each client keeps its own.
class Elixir final : public Component {
public:
    static void describe(Description<Elixir>& type);

    float amount() const;
    /// The amount, and the part of the next unit that has been waited for.
    float rising() const;
    /// One unit at once.
    void GetMana() { change(1); }
    void spend(float cost) { change(-cost); }

    // Either of these doubles the rate, from the next unit on.
    bool ot = false;   ///< Overtime.
    bool dbe = false;  ///< The last minute.

private:
    void onStart() override { change(0); }
    void onFrame() override;
    void change(float units);
    void showWhetherFull();

    Ref<Slider> slider;
    Ref<Label> amountMana;
    Ref<Label> fullText;
    Ref<Picture> fillarea;  ///< Pulses while the bar is full.
    Ref<Picture> coming;    ///< Runs ahead of the fill, toward the next unit.
    float manaRate = 2;     ///< Seconds for one unit.

    double lastFired = 0;
};

}  // namespace korvane
