/*
 * Runs the free chest's countdown and the reveal that pays it out. When the countdown ends,
 * becomeReady enables the button and fetches the contents; spawn then marks the chest as taken,
 * restarts the countdown and opens the canvas. At its first showing cardIndicator rolls and
 * credits all the prizes and queues groups of closures, and each showing runs one group.
 */
#include "collection/chests/free_chest.h"

#include "account/account.h"
#include "account/language.h"
#include "collection/cards_page.h"
#include "collection/chests/prize_view.h"
#include "collection/widgets/count_down.h"
#include "engine/scene/description.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace korvane {
namespace {

constexpr int mostCopies = 5;
constexpr int mostCoins = 19;

}  // namespace

void spawnChest::describe(Description<spawnChest>& type) {
    type.field("chests", &spawnChest::chests).required();
    type.field("cv", &spawnChest::cv).required();
    type.field("cN", &spawnChest::cN).required();
    type.field("countdown", &spawnChest::countdown).required();
    type.field("free_Txt", &spawnChest::free_Txt).required();
    type.field("in_Txt", &spawnChest::in_Txt).required();
    type.field("whenReady", &spawnChest::whenReady).required();
    type.method("spawn", &spawnChest::spawn);
    type.method("becomeReady", &spawnChest::becomeReady);
}

void spawnChest::resume(bool ready, float secondsLeft) {
    if (!ready) return countDownFrom(secondsLeft);
    becomeReady();
    // becomeReady leaves the countdown and in_Txt alone, so a login with the chest already ready
    // sets them here.
    countdown->object().hide();
    in_Txt->setText(inLanguage(app(), "Open Chest!", "¡Abrir cofre!"));
}

void spawnChest::spawn() {
    if (!cN->confirmContents()) return;
    // Has to be set before openChest, whose reveal pays and saves at its first showing, so that
    // this save uses up the chest.
    Account::of(scene()).gotfreechest = true;
    restartCountdown();
    openChest(chests, cv, *cN);
}

void spawnChest::countDownFrom(double seconds) {
    get<Button>()->interactable = false;
    whenReady->hide();
    free_Txt->setText(inLanguage(app(), "Free Chest", "Cofre gratis"));
    in_Txt->setText(inLanguage(app(), "In", "En"));
    countdown->object().show();
    countdown->startTimer(seconds);
}

void spawnChest::becomeReady() {
    // Left set, the flag would have the next save use up this chest unopened.
    Account::of(scene()).gotfreechest = false;
    get<Button>()->interactable = true;
    whenReady->show();
    free_Txt->setText("");
    cN->calcCards();
}

Routine cardIndicator::disableME(float time) {
    co_await seconds(time);
}

void cardIndicator::onEnable() {
    if (!contents) payAll();
    if (shown < shows.size()) {
        // The index moves on once, as the group is picked, and not for each closure in it.
        for (const auto& show : shows[shown++]) show();
    } else {
        fetcher->object().getInParents<spawnChest>()->restartCountdown();
        close();
    }
}

void cardIndicator::payAll() {
    contents = fetcher->take();
    // With 3 cards, step 3 queues stacks 1 and 2, step 2 queues stack 1 again, and step 1 queues
    // the coins. That makes three showings, and the fourth closes the canvas.
    for (int step = fetcher->cardsInside; step > 0; --step) {
        // payStep and setCard append to shows.back(), so the step's group must exist first.
        shows.emplace_back();
        payStep(step);
    }
    Account::of(scene()).updateQty();
}

void cardIndicator::payStep(int step) {
    const int stepsToCome = step - 1;
    if (step == 1) {
        // Rolled and credited now, and captured by the closure, so the amount shown later is the
        // amount paid. contents->coins is not used here.
        const int coins = rng().whole(1, mostCoins);
        Account::of(scene()).Coins += coins;
        shows.back().emplace_back([this, coins] { view().setCoins(coins); });
    }
    if (step == 2 || step == 3) setCard(1, stepsToCome);
    if (step == 3) setCard(2, stepsToCome);
}

void cardIndicator::setCard(std::size_t position, int stepsToCome) {
    const std::string& card = contents->stacks.at(position).card;
    Account& gm = Account::of(scene());
    // A card that is not in the free chest earns no copies, but it is still queued, with the
    // copies obtained so far.
    if (gm.catalogue()[gm.getCardIndex(card)].inFreeChest) {
        const int copies = rng().whole(1, mostCopies);
        gm.topic<CardsPage>().creditCard(card, copies);
        obtained[card] += copies;
    }
    // The total is copied at this moment, since a later step may add to it: a card that gets 4
    // copies at step 3 and 2 more at step 2 is shown with 4 and then with 6.
    shows.back().emplace_back(
        [this, card, copiesSoFar = obtained[card], stepsToCome] { view().setCard(card, copiesSoFar, stepsToCome); });
}

}  // namespace korvane
