/*
 * Draws the state of the hand and the field from the Battle, the mana bar and the pointer.
 * HandCardLook picks a target place for its card in each late frame and glides towards it, then
 * updates halo and price. ForbiddenGround shows or hides its model by the card now selected.
 */
#include "battle/hand/selection_look.h"

#include "account/kept_state.h"
#include "battle/battle.h"
#include "battle/hand/deploy_area.h"
#include "battle/hand/hand_button.h"
#include "battle/hud/mana_bar.h"
#include "engine/input/input.h"
#include "engine/render/model_view.h"
#include "engine/scene/description.h"
#include "engine/ui/group.h"
#include "engine/ui/interface.h"
#include "engine/ui/picture.h"
#include "units/card_holder.h"

namespace korvane {
namespace {

/// A card covers all but a third of its way in this time.
constexpr float glideSeconds = 0.06F;

}  // namespace

void HandCardLook::describe(Description<HandCardLook>& type) {
    type.field("body", &HandCardLook::body).required();
    type.field("halo", &HandCardLook::halo).required();
    type.field("shortfall", &HandCardLook::shortfall).required();
    type.field("lift", &HandCardLook::lift);
    type.field("smallScale", &HandCardLook::smallScale);
}

void HandCardLook::onStart() {
    gm = Account::of(scene());
    mana = scene().find<Elixir>(names::manaBar);
}

void HandCardLook::onLateFrame() {
    const Input& input = service<Input>();
    const bool selected = gm->topic<Battle>().selectedCard == object();
    const bool queued = object().parent()->name() == names::queue;
    // Decided only at the moment of the press, so a finger that slides onto a card from elsewhere
    // does not grab it.
    if (input.pointerPressed()) grabbed = service<Interface>().objectAt(input.pointer()) == object();
    if (!input.pointerHeld()) grabbed = false;

    if (queued) {
        // Without a last position, glide() jumps straight to the target. The card thus stays
        // exactly on the queue, and its first glide after being dealt starts from there.
        shownAt.reset();
        glide(object().parent()->position(), smallScale);
    } else if (dragged()) {
        glide({input.pointer(), 0}, smallScale);
    } else {
        glide(object().toWorld({0, selected ? lift : 0, 0}), 1);
    }
    // While the finger holds the card and a ghost stands on the field, the card is invisible, so
    // only one of the two is seen.
    const bool ghostStandsIn = grabbed && !KeptState::Instance(app()).ghosts.empty();
    body->opacity = ghostStandsIn ? 0 : 1;
    halo->setShown(selected);
    showPrice();
}

bool HandCardLook::dragged() const {
    // A finger still on the card's own button does not drag it, so a plain tap just lifts the
    // card.
    return grabbed && service<Interface>().objectAt(service<Input>().pointer()) != object();
}

void HandCardLook::glide(Vec3 place, float size) {
    // The exponential makes the glide independent of the frame rate: two frames of 0.03 seconds
    // leave the same 37% of the way as one of 0.06. The first call takes the whole way.
    const float share = shownAt ? 1 - std::exp(-clock().delta() / glideSeconds) : 1;
    Object& card = body->object();
    shownAt = blend(shownAt.value_or(place), place, share);
    card.setPosition(*shownAt);
    card.setLocalScale(blend(card.localScale(), Vec3(size), share));
}

void HandCardLook::showPrice() {
    const Troop& card = *get<Troop>();
    const auto cost = static_cast<float>(card.troop.get<infoHolder>().elixirCost);
    // The opposite of the test in DotClick::release, so a card is grey exactly when the mana would
    // not pay for it.
    card.image->grey = mana->amount() < cost;
    // With a cost of 4 and rising() at 3, a quarter stays covered. The division is reached only
    // for a grey card, so a free card does not divide by zero while the mana is not negative.
    shortfall->amount = card.image->grey ? 1 - mana->rising() / cost : 0;
}

void ForbiddenGround::describe(Description<ForbiddenGround>& type) {
    type.field("side", &ForbiddenGround::side).required();
    type.field("opensWith", &ForbiddenGround::opensWith);
}

void ForbiddenGround::onLateFrame() {
    const Battle& battle = Battle::of(scene());
    // selectedCard is tested first, because spawnAble has no card before the first selection and
    // keeps the old one after a card is played.
    const bool keepsToOwnGround = battle.selectedCard && !battle.spawnAble.get<infoHolder>().reachesAnywhere();
    // Ground without an extra area stays closed for the whole battle. Otherwise it opens as soon
    // as that area is switched on.
    const bool closed = !opensWith || !opensWith->enabled();
    get<ModelView>()->setEnabled(keepsToOwnGround && closed && side == localSide(app()) && !battle.evaluatedBattle);
}

}  // namespace korvane
