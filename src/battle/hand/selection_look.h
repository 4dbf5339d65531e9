#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "units/contract.h"

// What shows the player which card is selected, and where it may go. None of it decides anything.
namespace korvane {

class DotClick;
class Elixir;
class Account;
class Group;
class Picture;

/// Moves the visible card of a hand button: in from the queue, up when selected, and along with a dragging finger.
/// A card that costs more than the player has is grey, and fills up as the mana comes.
class HandCardLook final : public Component {
public:
    static void describe(Description<HandCardLook>& type);

private:
    void onStart() override;
    void onLateFrame() override;
    bool dragged() const;
    void glide(Vec3 place, float size);
    void showPrice();

    Ref<Group> body;
    Ref<Object> halo;
    Ref<Picture> shortfall;
    float lift = 0;        ///< Of the selected card, in layout units.
    float smallScale = 1;  ///< In the queue, and under the finger.

    Ref<Account> gm;
    Ref<Elixir> mana;
    std::optional<Vec3> shownAt;
    bool grabbed = false;
};

/// Shows its object's model, which lies on enemy ground, while a player of `side` holds a card that cannot go there.
class ForbiddenGround final : public Component {
public:
    static void describe(Description<ForbiddenGround>& type);

private:
    void onLateFrame() override;

    Side side = Side::Blue;
    Ref<DotClick> opensWith;  ///< The extra area that covers this ground, if any.
};

}  // namespace korvane
