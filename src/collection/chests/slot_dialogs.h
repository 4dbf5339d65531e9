#pragma once

#include "engine/scene/component.h"

namespace korvane {

class Label;
class Picture;
class chestController;

/// The gem panel of one slot. It keeps the price of its first showing.
class unlockGems final : public Component {
public:
    static void describe(Description<unlockGems>& type);

    void Accept() { object().hide(); }
    int gemAmount() const;

private:
    void onCreate() override;

    Ref<chestController> chestcontroller;
    Ref<Label> gemText;
};

/// Shows what the chest in a slot is, and what that kind holds in the player's arena.
class ChestPreview final : public Component {
public:
    static void describe(Description<ChestPreview>& type);

private:
    void onEnable() override;

    Ref<chestController> slot;
    Ref<Picture> slotPicture;
    Ref<Picture> picture;
    Ref<Label> title, cards, coins, time;
};

}  // namespace korvane
