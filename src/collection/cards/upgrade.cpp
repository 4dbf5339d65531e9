/*
 * Carries out an upgrade for the card that the info panel shows. `upgradeCard` checks that the
 * player can pay, shows the gains, and only then takes the coins and copies and raises the level.
 * After that it adds the experience, updates the player's level and the quantities, and refills
 * the info panel. The order matters, because the gains come from the values before the upgrade and
 * the experience from the level after it.
 */
#include "collection/cards/upgrade.h"

#include <cmath>

#include "account/account.h"
#include "account/kept_state.h"
#include "account/language.h"
#include "collection/cards/card_count.h"
#include "collection/cards/info_panel.h"
#include "collection/cards_page.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace korvane {

void cardUpgrade::describe(Description<cardUpgrade>& type) {
    type.field("panel", &cardUpgrade::panel).required();
    type.field("cardImage", &cardUpgrade::cardImage).required();
    type.field("frame", &cardUpgrade::frame).required();
    type.field("_cardName", &cardUpgrade::_cardName).required();
    type.field("_level", &cardUpgrade::_level).required();
    type.field("_levelNew", &cardUpgrade::_levelNew).required();
    type.field("_hitPoints", &cardUpgrade::_hitPoints).required();
    type.field("_hitPointsNew", &cardUpgrade::_hitPointsNew).required();
    type.field("_dps", &cardUpgrade::_dps).required();
    type.field("_dpsNew", &cardUpgrade::_dpsNew).required();
    type.field("_time", &cardUpgrade::_time).required();
    type.field("_timeNew", &cardUpgrade::_timeNew).required();
    type.method("upgradeCard", &cardUpgrade::upgradeCard);
}

void cardUpgrade::upgradeCard(Ref<Object> cardGo) {
    card_InfoManager& info = *cardGo->get<card_InfoManager>();
    // Nothing has changed yet at this point, so a call that the player cannot pay for has no
    // effect.
    if (!info.canUpgrade()) return;

    Account& gm = Account::of(scene());
    const card_Generic& card = *info.card->get<card_Generic>();
    // Has to precede `raiseLevel`: the card's fields still hold the old level's values, which the
    // gains are shown beside.
    showGains(card, gm.getCardLevel(card._cardName));
    raiseLevel(card);
    // The level is read again after the rise. Going from 3 to 4 earns the experience of level 4,
    // the amount that the info panel announced.
    gm.experience += Account::getExperience(gm.getCardLevel(card._cardName), card._rarity);
    gm.upgradeLevel();
    gm.updateQty();
    // Works out the card's values anew at its raised level, along with the next price and the
    // button.
    info.Info(info.card);
}

void cardUpgrade::showGains(const card_Generic& card, int levelBefore) const {
    card.getImage(*cardImage);
    frame->color = card.frame->color;
    _cardName->setText(tableText(app(), card._cardName + "Name"));
    _level->setText(card._Level);
    _levelNew->setText(levelText(app(), levelBefore + 1));

    const auto showRow = [](const Ref<Label>& valueLabel, float value, const Ref<Label>& gainLabel, float gain) {
        valueLabel->setText(floatText(value));
        gainLabel->setText(floatText(gain));
        // A value that does not grow has its whole row hidden, even if the value itself is not 0.
        showRowIf(gain != 0, valueLabel);
    };
    // The gain in hit points and damage grows with the level: with a step of 10, leaving level 3
    // shows 30. The gain in time is one plain step at any level.
    showRow(_hitPoints, static_cast<float>(card._hitpoints), _hitPointsNew,
            static_cast<float>(levelBefore * card._baseValueHP));
    showRow(_dps, card._dps, _dpsNew, static_cast<float>(levelBefore * card._baseValueDM));
    // To hundredths, since the sum of its steps gathers rounding errors.
    showRow(_time, std::round(card._time * 100) / 100, _timeNew, card._baseValueTM);
    panel->show();
}

void cardUpgrade::raiseLevel(const card_Generic& card) const {
    Account& gm = Account::of(scene());
    // The card's own counter still holds the price and copies of the level being left, so both are
    // taken before `showCard` is called.
    const cardAmount& count = *card.object().getInChildren<cardAmount>();
    const int index = gm.getCardIndex(card._cardName);
    gm.Coins -= count.cardPrice;
    gm.cardsQty[index] -= static_cast<int>(count.cardMax);
    // The controller and the kept state each hold the levels, and both must get the new one: from
    // 3, the controller's entry becomes 4 and that 4 is copied across.
    KeptState::Instance(app()).cardsLevel[index] = ++gm.cardsLevel[index];
    gm.topic<CardsPage>().showCard(card._cardName);
}

}  // namespace korvane
