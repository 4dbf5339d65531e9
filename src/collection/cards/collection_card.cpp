/*
 * Holds a card's values, writes them into a panel's labels, and moves cards between the places
 * that hold them. A card keeps its starting values in `onStart` and works out the current ones
 * from them whenever it is described. Selecting a card records its parent as its holder, and
 * `reserveNuller` and `getPanel` rely on that record. A place adopts the card it starts with
 * through `take`, the same way as one that arrives later.
 */
#include "collection/cards/collection_card.h"

#include "account/account.h"
#include "collection/cards/card_count.h"
#include "engine/scene/description.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/layouts.h"
#include "engine/ui/picture.h"

namespace korvane {
namespace {

/// By rarity. A common card's frame is invisible.
constexpr Color frameColors[] = {
    {0.13333334F, 0.13333334F, 0.13333334F, 0}, {1, 0.43529412F, 0}, {0.9137255F, 0.11764706F, 1}, {0.11764706F, 1, 1}};

}  // namespace

void card_Generic::describe(Description<card_Generic>& type) {
    type.field("_cardName", &card_Generic::_cardName);
    type.field("_rarity", &card_Generic::_rarity);
    type.field("_description", &card_Generic::_description);
    type.field("_targets", &card_Generic::_targets);
    type.field("_extra", &card_Generic::_extra);
    type.field("cost", &card_Generic::cost);
    type.field("interval", &card_Generic::interval);
    type.field("_hitpoints", &card_Generic::_hitpoints);
    type.field("_dps", &card_Generic::_dps);
    type.field("_crownDps", &card_Generic::_crownDps);
    type.field("_time", &card_Generic::_time);
    type.field("_baseValueHP", &card_Generic::_baseValueHP);
    type.field("_baseValueDM", &card_Generic::_baseValueDM);
    type.field("_crownbaseValueDM", &card_Generic::_crownbaseValueDM);
    type.field("_baseValueTM", &card_Generic::_baseValueTM);
    type.field("frame", &card_Generic::frame);
    type.field("text", &card_Generic::text);
    type.field("card_barb", &card_Generic::card_barb);
    type.field("btn_add", &card_Generic::btn_add);
    type.field("btn_info", &card_Generic::btn_info);
}

// Each value is worked out from the `temp` copy made in `onStart`, not from the last result, so
// describing a card repeatedly does not add its level steps twice. The results overwrite the
// public fields, which the info panel and the upgrade read afterwards.
void card_Generic::MethodINeed(const CardTexts& texts) {
    const Account& gm = Account::of(scene());
    _hitpoints = gm.getHpMax(_cardName, _baseValueHP, tempHP);
    _dps = static_cast<float>(gm.getDpsMax(_cardName, _baseValueDM, tempDM));
    _crownDps = static_cast<float>(gm.getDpsMax(_cardName, _crownbaseValueDM, tempCDM));
    _time = gm.getTimeMax(_cardName, _baseValueTM, tempTM);
    _Level = levelText(app(), gm.getCardLevel(object().name()));

    texts.troop_hp->setText(std::to_string(_hitpoints));
    texts.troop_dps->setText(floatText(_dps));
    texts.troop_CrownDM->setText(floatText(_crownDps));
    texts.troop_time->setText(fmt::format("{:.2f}", _time));
    texts.troop_target->setText(_targets);
    texts.troop_extra->setText(_extra);
    texts.troop_description->setText(_description);
    texts.troop_level->setText(_Level);
}

void card_Generic::closeBtns() {
    btn_info->hide();
    btn_add->hide();
}

void card_Generic::getImage(Picture& card_placeholder) const {
    card_placeholder.setSprite(card_barb);
}

// Needs an earlier `onSelect`, which sets the holder. It empties only the holder's record: the
// card stays its child until another place takes it.
void card_Generic::reserveNuller() {
    panelRectTransform->get<card_Reserve>()->card_Slot = nullptr;
}

// Has to run before the first `MethodINeed`, which overwrites the fields copied here. The casts
// drop any fraction, so a `_dps` of 12.5 is kept as 12.
void card_Generic::onStart() {
    tempHP = _hitpoints;
    tempDM = static_cast<int>(_dps);
    tempCDM = static_cast<int>(_crownDps);
    tempTM = _time;
    const auto rarity = rules::parseRarity(_rarity);
    // A rarity word that does not parse leaves the frame in the colour it had.
    if (rarity && frame) frame->color = frameColors[static_cast<int>(*rarity)];
}

void card_Generic::onSelect() {
    // Recorded at selection because the card is moved to another parent later, and the card it
    // replaces must still find this holder. A deck slot has no `card_Reserve`, so its place among
    // its siblings does not change.
    panelRectTransform = object().parent();
    // Its buttons hang over the row below.
    if (panelRectTransform->get<card_Reserve>()) panelRectTransform->setSiblingIndex(std::numeric_limits<int>::max());
}

void CardPlace::describe(Description<CardPlace>& type) {
    type.state("card_Slot", &CardPlace::card_Slot);
}

// Overwrites the record of a card already here and does not tell the place that the new card left.
// A swap therefore empties the old holder first and rehouses the displaced card before calling
// this.
void CardPlace::take(Object& newCard) {
    newCard.setParent(object(), Keep::LocalPose);
    card_Slot = newCard;
    card = newCard.get<Button>();
    card->setEnabled(!inDeck());
}

void CardPlace::onStart() {
    if (const auto held = object().getInChildren<card_Generic>()) take(held->object());
}

void card_Reserve::checkme(std::string_view answer) {
    // "3" lets the card be pressed, while "0", "-1" or text that is no number does not. `card`
    // must be set, so the holder needs to have taken a card before.
    card->interactable = parseInt(answer).value_or(0) > 0;
    if (card->interactable) object().parent()->get<Grid>()->promote(object());
}

}  // namespace korvane
