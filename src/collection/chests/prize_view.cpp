/*
 * Fills the panel of one prize, a card or coins, from the account, the language texts and the
 * content table "prizes". Both entry points set the picture and titles, pass through setFrame for
 * the colours and showCounts for the numbers, and play their sound last. The account's totals
 * already include the prize, so the amount owned before is worked back from them.
 */
#include "collection/chests/prize_view.h"

#include "account/account.h"
#include "account/language.h"
#include "engine/audio/audio.h"
#include "engine/render/flat/sprite.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace korvane {
namespace {

// Returns the name of the first list under "kinds" that holds the card. A card in no list counts
// as "troop".
std::string kindOf(const Data& prizes, const std::string& card) {
    for (const auto& [kind, cards] : prizes["kinds"].entries()) {
        if (std::ranges::count(cards.items(), card, &Data::text) > 0) return kind;
    }
    return "troop";
}

}  // namespace

void PrizeView::describe(Description<PrizeView>& type) {
    type.field("cardImage", &PrizeView::cardImage).required();
    type.field("cardImageFrame", &PrizeView::cardImageFrame).required();
    type.field("halo", &PrizeView::halo).required();
    type.field("particleFX", &PrizeView::particleFX).required();
    type.field("cardTittle", &PrizeView::cardTittle).required();
    type.field("cardType", &PrizeView::cardType).required();
    type.field("amountText", &PrizeView::amountText).required();
    type.field("amountText2", &PrizeView::amountText2).required();
    type.field("amountText3", &PrizeView::amountText3).required();
    type.field("countText", &PrizeView::countText).required();
    type.field("stepsText", &PrizeView::stepsText).required();
    type.field("sound", &PrizeView::sound);
    type.field("coinSound", &PrizeView::coinSound);
}

void PrizeView::setCard(const std::string& cardname, int obtained, int stepsToCome) {
    const Account& gm = Account::of(scene());
    const int index = gm.getCardIndex(cardname);
    const Data& prizes = app().content().table("prizes");
    // An entry under "shownRarities" takes the place of the account's rarity, for the label and
    // the frame alike.
    const std::string rarity = prizes["shownRarities"].textOr(cardname, gm.getCardRarity(cardname));

    cardImage->setSprite(gm.cardImages.at(index));
    cardTittle->setText(tableText(app(), cardname + "Name"));
    cardType->setText(tableText(app(), "prize-" + rarity));
    amountText->setText(tableText(app(), "prize-" + kindOf(prizes, cardname)));
    setFrame(rarity);
    showCounts(inLanguage(app(), "Cards", "Cartas"), gm.cardsQty[index], obtained, stepsToCome);
    service<Audio>().playOnce(sound);
}

void PrizeView::setCoins(int obtained) {
    const Account& gm = Account::of(scene());
    const std::string coins = inLanguage(app(), "Coins", "Monedas");

    cardImage->setSprite(gm.coinImage);
    cardTittle->setText(coins);
    cardType->setText(inLanguage(app(), "Resource Card", "Carta Recursos"));
    // Coins have no kind, so the text of a card shown earlier must go.
    amountText->setText("");
    // Coins borrow the look of a common card.
    setFrame("common");
    showCounts(coins, gm.Coins, obtained, 0);
    service<Audio>().playOnce(coinSound);
}

void PrizeView::setFrame(std::string_view rarity) {
    // The rarity is a key of the table: its row gives the frame's colour, one colour shared by the
    // halo and the type label, and whether the particles show.
    const Data& look = app().content().table("prizes")["rarities"][rarity];
    cardImageFrame->color = readColor(look["frame"]);
    halo->color = cardType->color = readColor(look["halo"]);
    particleFX->setShown(look["sparkles"].truth());
}

void PrizeView::showCounts(const std::string& what, int owned, int obtained, int stepsToCome) {
    // With 25 owned and 5 obtained this reads 20; called before the credit, it would come out 5
    // too low.
    amountText2->setText(fmt::format("{} {}", what, owned - obtained));
    amountText3->setText(fmt::format("{} {}", inLanguage(app(), "Obtained", "Obtenidas"), obtained));
    countText->setText(fmt::format("x{}", obtained));
    stepsText->setText(std::to_string(stepsToCome));
}

}  // namespace korvane
