#pragma once

#include <string>

#include "engine/content/asset.h"
#include "engine/scene/component.h"

namespace korvane {

class Label;
class Picture;
class Sound;

/// The card that comes out of a chest, with its texts.
class PrizeView final : public Component {
public:
    static void describe(Description<PrizeView>& type);

    /// Both are called once the prize has been credited.
    void setCard(const std::string& cardname, int obtained, int stepsToCome);
    void setCoins(int obtained);

private:
    void setFrame(std::string_view rarity);
    void showCounts(const std::string& what, int owned, int obtained, int stepsToCome);

    Ref<Picture> cardImage;
    Ref<Picture> cardImageFrame;
    Ref<Picture> halo;       ///< Takes the frame's colour.
    Ref<Object> particleFX;  ///< For a legendary card.
    Ref<Label> cardTittle;
    Ref<Label> cardType;     ///< The rarity.
    Ref<Label> amountText;   ///< Troop, spell or building.
    Ref<Label> amountText2;  ///< What the player had before.
    Ref<Label> amountText3;  ///< What the chest gave.
    Ref<Label> countText;    ///< The same, on the card.
    Ref<Label> stepsText;
    Asset<Sound> sound;
    Asset<Sound> coinSound;
};

}  // namespace korvane
