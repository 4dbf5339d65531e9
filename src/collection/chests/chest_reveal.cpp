/*
 * Presents the contents of an opened chest, one prize per showing of a panel. openChest copies a
 * canvas and gives its reveal the fetcher; hiding and showing the panel again is what moves it on.
 * The first showing of cardIndicatorSpecial pays out everything, so the later ones only display.
 * boughtChest prepares the same kind of panel for a chest outside the slots.
 */
#include "collection/chests/chest_reveal.h"

#include "account/account.h"
#include "collection/cards_page.h"
#include "collection/chests/prize_view.h"
#include "engine/scene/description.h"
#include "engine/ui/picture.h"

namespace korvane {

void Reveal::describe(Description<Reveal>& type) {
    type.field("canvasOpenChest", &Reveal::canvasOpenChest).required();
    type.field("btn_chest_Image", &Reveal::btn_chest_Image).required();
    type.method("enabledisable", &Reveal::enabledisable);
}

void Reveal::setChestImg(const Picture& sprite) {
    btn_chest_Image->setSprite(sprite.sprite());
}

PrizeView& Reveal::view() const {
    return *get<PrizeView>();
}

void Reveal::close() {
    canvasOpenChest->remove();
}

void openChest(const TemplateRef& canvas, std::string_view name, ContentsFetcher& fetcher) {
    // The fetcher and the name must be in place before the copy's first onEnable, which may choose
    // another fetcher by the canvas name and then takes the contents.
    const auto prepare = [&](Object& copy) {
        copy.setName(std::string(name));
        copy.getInChildren<Reveal>()->getStuff(fetcher);
    };
    fetcher.scene().create(canvas, {.prepare = prepare});
}

void cardIndicatorSpecial::describe(Description<cardIndicatorSpecial>& type) {
    type.base<Reveal>();
    type.field("chestBig", &cardIndicatorSpecial::chestBig);
    type.field("chestMagical", &cardIndicatorSpecial::chestMagical);
    type.field("chestSMagical", &cardIndicatorSpecial::chestSMagical);
}

Routine cardIndicatorSpecial::disableME(float time) {
    co_await seconds(time);
    object().hide();
}

void cardIndicatorSpecial::chooseFetcher() {
    const std::string& panel = canvasOpenChest->name();
    if (panel == "panelcanvasBig") fetcher = chestBig;
    if (panel == "panelcanvasMagical") fetcher = chestMagical;
    if (panel == "panelcanvasSMagical") fetcher = chestSMagical;
}

void cardIndicatorSpecial::onEnable() {
    if (!contents) {
        chooseFetcher();
        // take() throws if nothing has arrived, so the panel may be shown only once the fetcher
        // has its contents.
        contents = fetcher->take();
        qty = fetcher->cardsInside;
        keepRecord();
    }
    // With 2 stacks, the showings present stacks[1] with 2 prizes to come, stacks[0] with 1 to
    // come, then the coins at -1; the fourth showing closes the canvas.
    if (--qty >= 0) {
        const auto& [card, copies] = contents->stacks[qty];
        view().setCard(card, copies, qty + 1);
    } else if (qty == -1) {
        view().setCoins(contents->coins);
    } else {
        close();
    }
}

void cardIndicatorSpecial::keepRecord() const {
    Account& gm = Account::of(scene());
    for (const auto& [card, copies] : contents->stacks) gm.topic<CardsPage>().creditCard(card, copies);
    gm.Coins += contents->coins;
    // Comes last, once cards and coins are all in the account, because creditCard leaves saving to
    // its caller.
    gm.updateQty();
}

void boughtChest::describe(Description<boughtChest>& type) {
    type.field("img", &boughtChest::img).required();
    type.field("cs", &boughtChest::cs).required();
    type.field("cis", &boughtChest::cis).required();
}

void boughtChest::onEnable() {
    cs->calcCards();
    // Only stores the fetcher, so it does not matter that the request has just begun.
    cis->getStuff(*cs);
    cis->setChestImg(*img);
}

}  // namespace korvane
