#pragma once

#include <vector>

#include "battle/landing.h"
#include "engine/content/asset.h"
#include "platform/rooms/room_view.h"

namespace korvane {

class Slider;
class Sound;

/// The computer opponent. Each second it draws a card and a lane, and plays the card if its mana allows.
class Trainer final : public RoomComponent {
public:
    static void describe(Description<Trainer>& type);

    /// Plays a card for red, free of mana.
    Object& play(const TemplateRef& card, Vec3 place);

private:
    void onCreate() override { originalCards = cards; }
    void onEnable() override;
    void onDisable() override { cancelTimers(); }
    void onFrame() override;
    void spawn();
    void playSound(int viewid);

    Ref<Slider> slider;              ///< Its mana.
    std::vector<TemplateRef> cards;  ///< Those still to be played in this cycle.
    std::array<Ref<Object>, 2> points;
    Landing landing;
    Asset<Sound> soundFx;
    float manaRate = 2;  ///< Seconds for one mana, in overtime too.

    std::vector<TemplateRef> originalCards;
    double lastFired = 0;
};

}  // namespace korvane
