/*
 * Gives the hand buttons their cards and deals the opening hand. Each button takes its card from
 * the deck by the digit in its name and stores it in the Troop beside it. Pressing it makes that
 * card the selected one of the Battle.
 */
#include "battle/hand/hand_button.h"

#include "account/kept_state.h"
#include "battle/battle.h"
#include "engine/render/flat/sprite.h"
#include "engine/scene/description.h"
#include "engine/ui/interface.h"
#include "engine/ui/picture.h"
#include "units/card_holder.h"
#include "units/contract.h"

namespace korvane {

void Troop::describe(Description<Troop>& type) {
    type.field("image", &Troop::image).required();
    type.state("troop", &Troop::troop);
}

void Troop::show(const TemplateRef& card) {
    troop = card;
    image->setSprite(card.get<infoHolder>().cardFace);
}

void dragdrop::onStart() {
    // "card_3" gives '3' - '1' = 2. Only the last character counts, and at() throws if the deck
    // has no such card.
    const auto myindex = static_cast<std::size_t>(object().name().back() - '1');
    const TemplateRef card = KeptState::Instance(app()).card.at(myindex);
    get<Troop>()->show(card);

    const std::string cost = std::to_string(card.get<infoHolder>().elixirCost);
    // The sprite is named after the price, so a cost of 4 shows the sprite "4".
    object().descendant("number")->get<Picture>()->setSprite(Asset<Sprite>::named(app().content(), cost));
}

void dragdrop::select() {
    Battle::of(scene()).ChangeCard(object());
    service<Interface>().select(nullptr);
}

void reOrder::describe(Description<reOrder>& type) {
    type.field("listA", &reOrder::listA).required();
    type.field("listB", &reOrder::listB).required();
}

void reOrder::onStart() {
    // No draw equals -1, so at least one pair is swapped when listA is not empty. Draws of 2, 0, 0
    // swap two pairs and then stop.
    for (int previous = -1; !listA.empty();) {
        const int random = rng().below(static_cast<int>(listA.size()));
        if (random == std::exchange(previous, random)) return;

        listA[random]->setParent(scene().find(names::queue));
        listB.at(random)->setParent(scene().find(names::hand));
        // Both lists lose the same index, which keeps the remaining partners aligned.
        listA.erase(listA.begin() + random);
        listB.erase(listB.begin() + random);
    }
}

}  // namespace korvane
