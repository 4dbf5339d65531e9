/*
 * Plays a battle on behalf of a driven Player. place goes the way of a real player, by dragging a
 * hand button to a point on the screen, while spawn and spawnForTrainer put a card on the ground
 * directly. Places are given in two dimensions and pass through onGround; wrong slots and card
 * names end in a DriveError.
 */
#include "app/drive/fighter.h"

#include "account/account.h"
#include "account/scenes.h"
#include "app/drive/harness.h"
#include "battle/battle.h"
#include "battle/hand/deploy_area.h"
#include "battle/hand/hand_button.h"
#include "battle/hud/mana_bar.h"
#include "battle/trainer.h"
#include "engine/render/camera.h"
#include "units/card_holder.h"
#include "units/tower.h"

namespace korvane {
namespace {

// The second coordinate becomes depth, not height: (2, 5) turns into (2, 0, 5).
Vec3 onGround(Vec2 place) {
    return {place.x, 0, place.y};
}

}  // namespace

Fighter Fighter::inTraining(Harness& harness, std::string_view id) {
    const Fighter fighter(harness.player(id, scenes::training));
    // Returns only once the battle takes cards, so a caller can place one at once.
    fighter.untilIntroEnds();
    fighter.player.get<Trainer>(names::trainer).setEnabled(false);
    return fighter;
}

void Fighter::untilIntroEnds() const {
    const auto takesCards = [this] {
        // Looked up afresh at each check, since the area may not exist yet when the waiting
        // starts.
        const Ref<DotClick> area = player.scene().find<DotClick>(names::mainAreaOf(Side::Blue));
        return area && area->enabled();
    };
    player.harness.until(takesCards, "the battle to begin");
}

bool Fighter::decided() const {
    return Battle::of(player.scene()).evaluatedBattle;
}

float Fighter::mana() const {
    return player.get<Elixir>(names::manaBar).amount();
}

Object& Fighter::handButton(int slot) const {
    // Slots count from 1 and children from 0, so slot 1 is child 0. A slot of 0 would ask for
    // child -1.
    if (slot < 1 || slot > handSize) throw DriveError(fmt::format("the hand has no slot {}", slot));
    return *player.object(names::hand).child(slot - 1);
}

const TemplateRef& Fighter::card(int slot) const {
    return handButton(slot).get<Troop>()->troop;
}

Vec2 Fighter::onScreen(Vec2 place) const {
    // Depends on where the main camera is now, so the result should not be kept across frames.
    return Camera::main(player.app())->toScreen(onGround(place));
}

bool Fighter::place(int slot, Vec2 place) const {
    const Object& button = handButton(slot);
    player.drag(player.reach(button.name()), onScreen(place));
    // The outcome is read from the scene: the card counts as played if its button has ended up
    // under the queue.
    return button.parent()->name() == names::queue;
}

Object& Fighter::spawn(std::string_view key, Vec2 place) const {
    return createCard(player.app(), cardNamed(key), onGround(place));
}

Object& Fighter::spawnForTrainer(std::string_view key, Vec2 place) const {
    return player.get<Trainer>(names::trainer).play(cardNamed(key), onGround(place));
}

TemplateRef Fighter::cardNamed(std::string_view key) const {
    const TemplateRef card = player.scene().templateNamed(key);
    // A template that exists but has no infoHolder is not a card and is turned down as well.
    if (!card || !card.original().get<infoHolder>()) throw DriveError(fmt::format("there is no card '{}'", key));
    return card;
}

towerL& Fighter::tower(std::string_view name) const {
    return player.get<towerL>(name);
}

// The result is grouped by tag, in the order of tags::units, so an index says nothing about when a
// unit appeared.
std::vector<Ref<Object>> Fighter::units() const {
    std::vector<Ref<Object>> found;
    for (const auto tag : tags::units) {
        // The holder of a building bears its tag too.
        std::ranges::copy_if(player.scene().findAllByTag(tag), std::back_inserter(found),
                             [](const Ref<Object>& object) { return !object->get<infoHolder>(); });
    }
    return found;
}

}  // namespace korvane
