#pragma once

#include <string>

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "engine/ui/listeners.h"

namespace korvane {

class Button;
class Label;
class Picture;
class Sprite;

/// The labels that a card describes itself in.
struct CardTexts {
    Ref<Label> troop_hp, troop_dps, troop_time, troop_CrownDM;
    Ref<Label> troop_target, troop_extra, troop_description, troop_level;
};

/// What the info panel and the deck editor ask of a card.
class IMyInterface {
public:
    /// Fills the labels with the card's values at its current level.
    virtual void MethodINeed(const CardTexts& texts) = 0;
    virtual void closeBtns() = 0;
    virtual void getImage(Picture& card_placeholder) const = 0;
    /// Makes the holder that it came from forget it.
    virtual void reserveNuller() = 0;
    /// The holder that it sat in when it was last selected.
    virtual Ref<Object> getPanel() const = 0;

protected:
    ~IMyInterface() = default;
};

/// One card of the collection, on an object named by its key.
class card_Generic final : public Component, public IMyInterface, public SelectionListener {
public:
    static void describe(Description<card_Generic>& type);

    void MethodINeed(const CardTexts& texts) override;
    void closeBtns() override;
    void getImage(Picture& card_placeholder) const override;
    void reserveNuller() override;
    Ref<Object> getPanel() const override { return panelRectTransform; }

    std::string _cardName, _rarity;
    std::string _description, _targets, _extra;
    int cost = 0;
    float interval = 0;  ///< Seconds between two hits.

    // At level 1 until the card is first described, and then at the level that `_Level` names.
    int _hitpoints = 0;
    float _dps = 0;
    float _crownDps = 0;
    float _time = 0;
    std::string _Level;

    // The steps by which levels raise them.
    int _baseValueHP = 0;
    int _baseValueDM = 0;
    int _crownbaseValueDM = 0;
    float _baseValueTM = 0;

    Ref<Picture> frame;
    Ref<Label> text;
    Asset<Sprite> card_barb;  ///< Its face.

private:
    void onStart() override;
    void onSelect() override;

    Ref<Object> btn_add, btn_info;
    Ref<Object> panelRectTransform;
    // The values at level 1.
    int tempHP = 0;
    int tempDM = 0;
    int tempCDM = 0;
    float tempTM = 0;
};

/// A place for one card: a holder in the collection, or a slot of the deck.
class CardPlace : public Component {
public:
    static void describe(Description<CardPlace>& type);

    /// Moves a card here. In the deck its own button is off, so that taps reach the slot.
    void take(Object& newCard);

    Ref<Button> card;
    Ref<Object> card_Slot;  ///< Empty when the place is.

private:
    void onStart() override;
    virtual bool inDeck() const = 0;
};

/// A holder for a card that is not in the deck.
class card_Reserve final : public CardPlace {
public:
    /// Its card can be pressed if `answer` is a number above 0, and then stands before those that cannot.
    void checkme(std::string_view answer);

private:
    bool inDeck() const override { return false; }
};

}  // namespace korvane
