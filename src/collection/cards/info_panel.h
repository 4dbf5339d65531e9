#pragma once

#include "account/localisation.h"
#include "collection/cards/collection_card.h"

namespace korvane {

class cardAmount;

/// A spell has no hit points to speak of, and a hut deals no damage. The label's parent is its row.
void showRowIf(bool applies, const Ref<Label>& value);

/// Shows one card of the collection at its level, and whether it can be upgraded.
class card_InfoManager final : public Component, public CardPanel {
public:
    static void describe(Description<card_InfoManager>& type);
    static card_InfoManager& of(const Scene& scene);

    /// Shows the panel, and fills it.
    void open(Ref<Object> cardObject);
    void Info(Ref<Object> cardObject);
    /// If so, the upgrade button says it.
    bool checkifMaxed(std::string_view rarity, int cardLvl);
    void getInfo(std::string /*cardName*/) {}
    void OnPointerDown() {}
    void OnPointerUp() {}
    /// Whether the player has the copies and coins for a further level of `card`.
    bool canUpgrade() const;

    Ref<Object> card;

private:
    void onCreate() override;
    std::optional<Keys> shownCard() const override;
    void showRows(const card_Generic& data) const;
    void showUpgradeButton(const Asset<Sprite>& look);

    CardTexts texts;
    Ref<Label> troop_costUP, exp_Gained, manaCost, interval, intervalCaption;
    Ref<cardAmount> count;
    Ref<Picture> card_placeholder, frame;
    std::vector<Ref<Object>> upgradeTerms;  ///< What only a card with a further level shows.
    Ref<Button> btn_close, upgradeBtn;
    Asset<Sprite> btnGray, btnBlue, btnMaxed;
};

}  // namespace korvane
