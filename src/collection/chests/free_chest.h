#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "collection/chests/chest_reveal.h"
#include "rules/chests.h"

namespace korvane {

class CountDown;
class Label;

/// The button of the chest that is free every few hours.
class spawnChest final : public Component {
public:
    static void describe(Description<spawnChest>& type);

    /// For the login.
    void resume(bool ready, float secondsLeft);
    void spawn();
    void restartCountdown() { countDownFrom(rules::freeChestSeconds); }

private:
    void countDownFrom(double seconds);
    void becomeReady();

    TemplateRef chests;  ///< The opening canvas.
    std::string cv;      ///< Its name.
    Ref<chestNormal> cN;
    Ref<CountDown> countdown;
    Ref<Label> free_Txt, in_Txt;
    Ref<Object> whenReady;
};

/// The free chest's reveal, in amounts of its own: the backend only chooses the cards. The whole chest is paid and
/// saved as the reveal begins, so that leaving the scene halfway loses nothing; the steps only show what it paid.
class cardIndicator final : public Reveal {
public:
    /// Only waits: this panel stays until it is tapped.
    Routine disableME(float time);

private:
    void onEnable() override;
    void payAll();
    void payStep(int step);
    void setCard(std::size_t position, int stepsToCome);

    std::optional<ChestContents> contents;
    std::vector<std::vector<std::function<void()>>> shows;  ///< What each step puts on the panel, first step first.
    std::size_t shown = 0;
    TextMap<int> obtained;  ///< By card key, over all steps.
};

}  // namespace korvane
