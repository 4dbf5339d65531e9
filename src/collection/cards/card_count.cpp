/*
 * Shows the copies of a card against the number needed, and writes card levels into labels.
 * `setCard` copies the numbers from the controller into public fields. `onLateFrame` compares
 * those fields with the pair it drew last, so other code can change a count without touching the
 * labels.
 */
#include "collection/cards/card_count.h"

#include "account/account.h"
#include "account/language.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "rules/progression.h"

namespace korvane {

std::string levelText(Application& app, int level) {
    return inLanguage(app, "Level ", "Nivel ") + std::to_string(level);
}

void cardAmount::describe(Description<cardAmount>& type) {
    type.field("slider", &cardAmount::slider).required();
    type.field("qtyHas", &cardAmount::qtyHas).required();
    type.field("qtyMax", &cardAmount::qtyMax).required();
    type.field("cardImage", &cardAmount::cardImage);
    type.field("level", &cardAmount::level);
    type.field("title", &cardAmount::title);
    type.field("ready", &cardAmount::ready);
    type.state("cardNm", &cardAmount::cardNm);
    type.state("cardHas", &cardAmount::cardHas);
    type.state("cardMax", &cardAmount::cardMax);
    type.state("cardlvl", &cardAmount::cardlvl);
}

void cardAmount::setCard(std::string cardName) {
    const Account& gm = Account::of(scene());
    cardNm = std::move(cardName);
    const int index = gm.getCardIndex(cardNm);
    const std::string rarity = gm.getCardRarity(cardNm);

    cardHas = static_cast<float>(gm.cardsQty[index]);
    cardlvl = gm.cardsLevel[index];
    cardMax = Account::getmaxCard(cardlvl, rarity);
    cardPrice = Account::getprice(cardlvl, rarity);
    // Forces a redraw even if the new card has the same two counts as the last one, since `ready`
    // depends on its level and rarity too.
    shownCounts.reset();

    if (cardImage) cardImage->setSprite(gm.cardImages[index]);
    if (level) level->setText(levelText(app(), gm.getCardLevel(cardNm)));
    if (title) title->setText(tableText(app(), gm.catalogue()[index].key + "Name"));
}

void cardAmount::onLateFrame() {
    if (std::exchange(shownCounts, Vec2(cardHas, cardMax)) == Vec2(cardHas, cardMax)) return;

    // At 3 of 4 copies the bar is scaled to 0.75, and at 6 of 4 it stops at 1. With both counts at
    // 0, `enough` holds and nothing is divided by zero.
    const bool enough = cardHas >= cardMax;
    const Vec3 scale = slider->localScale();
    slider->setLocalScale({enough ? 1 : cardHas / cardMax, scale.y, scale.z});
    qtyHas->setText(std::to_string(static_cast<int>(cardHas)));
    qtyMax->setText(std::to_string(static_cast<int>(cardMax)));
    if (ready) {
        const int lastLevel = rules::highestCardLevel(Account::of(scene()).catalogue().rarityOf(cardNm));
        // Before a card is set both counts are 0 and `enough` holds, so `cardMax > 0` keeps the
        // sign hidden.
        ready->setShown(enough && cardMax > 0 && cardlvl < lastLevel);
    }
}

void cardLevel::describe(Description<cardLevel>& type) {
    type.field("level", &cardLevel::level).required();
    type.method("AssignCard", &cardLevel::AssignCard);
}

void cardLevel::AssignCard() {
    // Adds to the text already there, so the label should hold its caption alone: "Level " becomes
    // "Level 3".
    level->setText(level->text() + std::to_string(Account::of(scene()).getCardLevel(object().name())));
}

}  // namespace korvane
