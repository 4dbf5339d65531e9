#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace korvane {

class Label;
class Picture;

/// "Level 3", in the player's language.
std::string levelText(Application& app, int level);

/// The copies of a card that the player has, against those that its next level needs.
class cardAmount final : public Component {
public:
    static void describe(Description<cardAmount>& type);

    /// Takes the card's numbers from the controller.
    void setCard(std::string cardName);

    std::string cardNm;
    // Whoever changes the player's copies changes these too; they show by the end of the frame.
    float cardHas = 0;
    float cardMax = 0;
    int cardPrice = 0;  ///< Of the next upgrade.
    int cardlvl = 0;

private:
    void onLateFrame() override;

    Ref<Object> slider;  ///< Scaled in x by the share that is owned.
    Ref<Label> qtyHas, qtyMax;
    // These may be left out.
    Ref<Picture> cardImage;
    Ref<Label> level;
    Ref<Label> title;
    Ref<Object> ready;  ///< Shown while there are copies enough for an upgrade.

    std::optional<Vec2> shownCounts;
};

/// Appends to a label the level of the card that its object is named after.
class cardLevel final : public Component {
public:
    static void describe(Description<cardLevel>& type);

    void AssignCard();

private:
    Ref<Label> level;
};

}  // namespace korvane
