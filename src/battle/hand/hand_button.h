#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template_ref.h"
#include "engine/ui/listeners.h"

namespace korvane {

class Picture;

/// The card that a hand button, or the preview of the next one, stands for.
class Troop final : public Component {
public:
    static void describe(Description<Troop>& type);

    void show(const TemplateRef& card);

    TemplateRef troop;
    Ref<Picture> image;
};

/// A hand button: "card_3" shows the third card of the deck, and selects it when pressed.
class dragdrop final : public Component, public PressListener {
    void onStart() override;
    void onPointerDown(Vec2) override { select(); }
    void select();
};

/// Deals the hand: swaps random pairs between the hand and the queue, until a draw repeats the one before it.
class reOrder final : public Component {
public:
    static void describe(Description<reOrder>& type);

private:
    void onStart() override;

    std::vector<Ref<Object>> listA;  ///< These go to the queue.
    std::vector<Ref<Object>> listB;  ///< And their partners to the hand.
};

}  // namespace korvane
