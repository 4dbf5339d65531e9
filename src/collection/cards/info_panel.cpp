/*
 * Fills the info panel for one card and decides whether its upgrade button can be pressed. `Info`
 * has the card work out its values first, then hides the rows that do not apply, and last sets the
 * cost, the experience and the button. `card` remembers what is shown, and the close button,
 * `shownCard` and `canUpgrade` all read it. The upgrade calls `Info` again to refresh the panel.
 */
#include "collection/cards/info_panel.h"

#include "account/account.h"
#include "account/language.h"
#include "collection/cards/card_count.h"
#include "engine/scene/description.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "rules/progression.h"

namespace korvane {
namespace {

// A rarity word that does not parse counts as having further levels.
bool isLastLevel(std::string_view rarityWord, int level) {
    const auto rarity = rules::parseRarity(rarityWord);
    return rarity && level >= rules::highestCardLevel(*rarity);
}

}  // namespace

void showRowIf(bool applies, const Ref<Label>& value) {
    value->object().parent()->setShown(applies);
}

void card_InfoManager::describe(Description<card_InfoManager>& type) {
    const auto text = [&type](std::string_view name, Ref<Label> CardTexts::*label) {
        type.field(name, &card_InfoManager::texts, label).required();
    };
    text("troop_hp", &CardTexts::troop_hp);
    text("troop_dps", &CardTexts::troop_dps);
    text("troop_time", &CardTexts::troop_time);
    text("troop_CrownDM", &CardTexts::troop_CrownDM);
    text("troop_target", &CardTexts::troop_target);
    text("troop_extra", &CardTexts::troop_extra);
    text("troop_description", &CardTexts::troop_description);
    text("troop_level", &CardTexts::troop_level);
    type.field("troop_costUP", &card_InfoManager::troop_costUP).required();
    type.field("exp_Gained", &card_InfoManager::exp_Gained).required();
    type.field("manaCost", &card_InfoManager::manaCost).required();
    type.field("interval", &card_InfoManager::interval).required();
    type.field("intervalCaption", &card_InfoManager::intervalCaption).required();
    type.field("count", &card_InfoManager::count).required();
    type.field("card_placeholder", &card_InfoManager::card_placeholder).required();
    type.field("frame", &card_InfoManager::frame).required();
    type.field("upgradeTerms", &card_InfoManager::upgradeTerms).required();
    type.field("btn_close", &card_InfoManager::btn_close).required();
    type.field("upgradeBtn", &card_InfoManager::upgradeBtn).required();
    type.field("btnGray", &card_InfoManager::btnGray);
    type.field("btnBlue", &card_InfoManager::btnBlue);
    type.field("btnMaxed", &card_InfoManager::btnMaxed);
    type.state("card", &card_InfoManager::card);
    type.method("open", &card_InfoManager::open);
    type.method("Info", &card_InfoManager::Info);
    type.method("getInfo", &card_InfoManager::getInfo);
    type.method("OnPointerDown", &card_InfoManager::OnPointerDown);
    type.method("OnPointerUp", &card_InfoManager::OnPointerUp);
}

card_InfoManager& card_InfoManager::of(const Scene& scene) {
    return *scene.find<card_InfoManager>("canvas_Info");
}

void card_InfoManager::open(Ref<Object> cardObject) {
    // The panel's parts are hidden and shown, not the object that carries this component, so `of`
    // looks up the same object each time.
    for (const auto& part : object().children()) part->show();
    Info(cardObject);
}

void card_InfoManager::Info(Ref<Object> cardObject) {
    // Set before anything else, since `canUpgrade` and `shownCard` answer for this card.
    card = cardObject;
    card_Generic& data = *card->get<card_Generic>();
    // Brings the card's fields to its current level, and `showRows` below reads them.
    data.MethodINeed(texts);
    data.getImage(*card_placeholder);
    frame->color = data.frame->color;
    manaCost->setText(std::to_string(data.cost));
    interval->setText(fmt::format("{:.2f}", data.interval));
    showRows(data);
    for (const auto& label : object().getAllInChildren<langSet>()) label->TextSetter();

    // Gives `count` the price and level that the next lines use.
    count->setCard(data._cardName);
    troop_costUP->setText(std::to_string(count->cardPrice));
    // Comes after the cost is written, because a card at its last level replaces the cost with a
    // word. Such a card has no next level to show experience for, so the rest is skipped.
    if (checkifMaxed(data._rarity, count->cardlvl)) return;

    // The experience is that of the level to be reached: a card at level 3 shows the value for
    // level 4.
    exp_Gained->setText(std::to_string(Account::getExperience(count->cardlvl + 1, data._rarity)));
    showUpgradeButton(canUpgrade() ? btnBlue : btnGray);
}

bool card_InfoManager::checkifMaxed(std::string_view rarity, int cardLvl) {
    const bool maxed = isLastLevel(rarity, cardLvl);
    // Also shows the terms again when an ordinary card follows one that was at its last level.
    for (const auto& term : upgradeTerms) term->setShown(!maxed);
    if (maxed) {
        showUpgradeButton(btnMaxed);
        troop_costUP->setText(inLanguage(app(), "Maxed", "Maxeada"));
    }
    return maxed;
}

bool card_InfoManager::canUpgrade() const {
    // Reads the counter among the card's own children, not the panel's `count`. The upgrade takes
    // its price and copies from that same counter, so the check and the payment use the same
    // numbers.
    const cardAmount& owned = *card->getInChildren<cardAmount>();
    // Having exactly the copies or coins needed is enough: 20 copies of 20 pass, 19 do not.
    return !isLastLevel(card->get<card_Generic>()->_rarity, owned.cardlvl) && owned.cardHas >= owned.cardMax &&
           Account::of(scene()).Coins >= owned.cardPrice;
}

void card_InfoManager::onCreate() {
    // One listener serves every card shown, because it reads `card` at the moment of the click.
    // `Info` must have run by then.
    btn_close->onClick.listen(*this, [this] { card->get<IMyInterface>()->closeBtns(); });
}

std::optional<CardPanel::Keys> card_InfoManager::shownCard() const {
    if (!card) return std::nullopt;
    const card_Generic& data = *card->get<card_Generic>();
    return Keys{card->name(), data._rarity, data._targets};
}

void card_InfoManager::showRows(const card_Generic& data) const {
    showRowIf(data._hitpoints > 0, texts.troop_hp);
    showRowIf(data._dps > 0, texts.troop_dps);
    showRowIf(data._crownDps > 0, texts.troop_CrownDM);
    showRowIf(data.interval > 0, interval);
    showRowIf(data._time > 0, texts.troop_time);
    // Compares the text under the card's "qty" key, not `_extra`: "x1" hides the row, while "x3"
    // keeps it.
    showRowIf(tableText(app(), data._cardName + "qty") != "x1", texts.troop_extra);
    // The same row has two captions, one for cards that deal damage and one for those that do not.
    intervalCaption->setText(tableText(app(), data._dps > 0 ? "statInterval" : "statPeriod"));
}

void card_InfoManager::showUpgradeButton(const Asset<Sprite>& look) {
    // Asks `canUpgrade` itself, whichever look is passed, so the picture alone never makes the
    // button work.
    upgradeBtn->interactable = canUpgrade();
    upgradeBtn->get<Picture>()->setSprite(look);
}

}  // namespace korvane
