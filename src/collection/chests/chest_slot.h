#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/template_ref.h"
#include "rules/chests.h"

namespace korvane {

class CountDown;
class Label;
class Picture;
class Sprite;

/// One of the four slots for chests won in battle. One slot at a time unlocks on a timer; gems open any at once.
class chestController final : public Component {
public:
    static void describe(Description<chestController>& type);

    /// For the login, once it has set `typeofChest`.
    void assignChests();
    /// Goes on unlocking, if this is the slot that is named.
    void StartUP(const std::string& chestBeingUnlocked);
    /// Takes a chest that has just been won.
    void assignChest(std::string Chest);

    /// A tap on the slot.
    void checkMe();
    void StartCounter();
    void ClearMe(bool withgems);

    std::optional<rules::ChestKind> kind() const { return rules::parseChestKind(typeofChest); }
    /// The whole unlock time, for a chest that has not begun.
    double secondsLeft() const;

    std::string typeofChest;  ///< "" or "null" when it is empty.
    int gemsRequired = 0;     ///< The price that its gem panel shows.

private:
    void onLateFrame() override;
    void becomeReady() { chestTime = 0; }
    bool isReady() const { return beingUnlocked && chestTime <= 0; }
    void showKind();
    void open();

    Ref<CountDown> counter;
    Ref<Picture> chestImage;
    std::array<Asset<Sprite>, 7> chestImages;  ///< By `ChestInfo::picture`.
    std::array<TemplateRef, 6> chests;         ///< The opening canvases, by kind.
    Ref<Label> openText;
    Ref<Label> durationText;
    Ref<Object> messageBox;   ///< Asks whether to start unlocking.
    Ref<Object> gemUnlock;    ///< Offers to open it now.
    Ref<Object> gemUnlockNE;  ///< Says that the gems are too few.
    /// One of these is shown at a time.
    Ref<Object> whenEmpty, whenLocked, whenUnlocking, whenReady;

    bool beingUnlocked = false;
    double chestTime = 0;  ///< Not counted down: above 0 until the chest is ready.
};

}  // namespace korvane
