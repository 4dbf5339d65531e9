/*
 * Turns the pointer into played cards. Each frame, onFrame either moves the ghost or, on release,
 * tries to play the card, and both ask aim() whether the spot is allowed. A successful release
 * creates the card, pays for it and cycles the hand. The selected card and its price come from the
 * Battle topic, and the ghosts are listed in KeptState, so one area can clear those of all.
 */
#include "battle/hand/deploy_area.h"

#include "account/kept_state.h"
#include "battle/battle.h"
#include "battle/hand/hand_button.h"
#include "battle/hud/mana_bar.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/model_view.h"
#include "engine/scene/description.h"
#include "engine/ui/interface.h"
#include "platform/rooms/rooms.h"
#include "units/card_holder.h"
#include "units/contract.h"

namespace korvane {
namespace {

/// To the nearest line of a grid through `origin`; from halfway, to the even one.
float snapped(float value, float origin, float tile) {
    // With origin 2 and tile 4, a value of 9 gives 1.75 tiles, rounded to 2, and so 10. A value of
    // 4 lies halfway, at 0.5, and goes to 2.
    return origin + std::nearbyint((value - origin) / tile) * tile;
}

Ref<Object> widgetUnderPointer(Application& app) {
    return app.service<Interface>().objectAt(app.service<Input>().pointer());
}

}  // namespace

void DotClick::describe(Description<DotClick>& type) {
    type.field("troopsnbuildings", &DotClick::troopsnbuildings).required();
    type.field("spells", &DotClick::spells).required();
    type.field("deck", &DotClick::deck).required();
    type.field("hold", &DotClick::hold).required();
    type.field("nextCard", &DotClick::nextCard).required();
    type.field("effect1", &DotClick::landing, &Landing::effect1);
    type.field("effect2", &DotClick::landing, &Landing::effect2);
    type.field("deploy", &DotClick::deploy);
    type.field("refusal", &DotClick::refusal);
    type.field("tileWidth", &DotClick::tileWidth);
    type.field("tileWidthX", &DotClick::tileWidthX);
    type.method("playSound", &DotClick::playSound).remote();
}

void DotClick::onCreate() {
    KeptState& global = KeptState::Instance(app());
    // In a match the room's master plays red and the other player blue. In training the player is
    // blue.
    global.myside = asText(!global.isTraining && service<Rooms>().isMaster() ? Side::Red : Side::Blue);
    gm = Account::of(scene());
    mana = scene().find<Elixir>(names::manaBar);
    start(previewOnceDealt());
}

void DotClick::onEnable() {
    if (const Ref<ModelView> outline = get<ModelView>()) outline->setEnabled(false);
}

void DotClick::onFrame() {
    // The areas of both sides are switched on, so this keeps the enemy's from answering the
    // player's finger.
    if (object().tag() != tags::areaOf(localSide(app()))) return;

    const Input& input = service<Input>();
    if (input.pointerPressed()) {
        const Ref<Object> pressed = widgetUnderPointer(app());
        // A press on a hand button does not count as a control, so a card can be dragged from the
        // hand onto the field. The answer is kept until the next press, so a drag that began on
        // another control plays nothing on release either.
        pressedControl = pressed && !pressed->getInParents<dragdrop>();
    }
    if (!gm->topic<Battle>().selectedCard || pressedControl) return;

    if (input.pointerReleased()) return release();
    if (const auto hit = input.pointerHeld() ? aim() : std::nullopt) moveGhost(*hit);
}

void DotClick::readStream(StreamReader& stream) {
    // The other player may name any view: below a troop, the area would walk off and die with it.
    const Ref<RoomView> named = view().find(stream.readWhole());
    if (!named || !named->get<DotClick>()) return;
    // Hanging an object below itself or its own descendant would close a loop. An area that is
    // named as its own parent stops at the first step and stays where it is.
    for (Ref<Object> above = named->object(); above; above = above->parent()) {
        if (above == object()) return;
    }
    object().setParent(named->object());
}

std::optional<RayHit> DotClick::aim() const {
    // A widget hides the field beneath it, so a card held over the hand has no target.
    if (widgetUnderPointer(app())) return std::nullopt;

    const bool anywhere = gm->topic<Battle>().spawnAble.get<infoHolder>().reachesAnywhere();
    const Ray ray = Camera::main(app())->rayThrough(service<Input>().pointer());
    auto hit = service<Physics>().firstHit(ray, Physics::endless, Filter::solid(anywhere ? spells : troopsnbuildings));
    if (!hit) return std::nullopt;

    const std::string& tag = hit->collider->object().tag();
    // A card that reaches anywhere may go on an area of either side. Any other needs the tag of
    // this area, which further areas of the same side may share.
    return (anywhere ? tags::isArea(tag) : tag == object().tag()) ? hit : std::nullopt;
}

void DotClick::moveGhost(const RayHit& hit) {
    // The first valid spot creates the ghost and later frames only move it. gou is not cleared by
    // hand: the test counts on it reading as empty once destroyGhosts has removed the object.
    if (!gou) {
        gou = scene().create(gm->topic<Battle>().spawnAble.get<infoHolder>().ghost, hit.point);
        wearColours(*gou, localSide(app()));
        KeptState::Instance(app()).ghosts.push_back(gou);
    }
    // The grid starts from the area that was hit, which need not be this one.
    const Vec3 origin = hit.collider->object().position();
    gou->setPosition(
        {snapped(hit.point.x, origin.x, tileWidthX), hit.point.y, snapped(hit.point.z, origin.z, tileWidth)});
}

void DotClick::destroyGhosts() {
    // Empties the shared list before removing anything. A ghost that is already gone is skipped.
    for (const auto& ghost : std::exchange(KeptState::Instance(app()).ghosts, {})) {
        if (ghost) ghost->remove();
    }
}

void DotClick::release() {
    // The ghosts go whether or not the card can be played.
    destroyGhosts();
    const auto hit = aim();
    // Mana equal to the price is enough: a card for 4 is played at 4.0 and refused at 3.9. After a
    // refusal the card stays selected.
    if (hit && mana->amount() >= gm->topic<Battle>().elixirCost) return place(hit->point);
    // Letting go over a widget, such as the hand, is no failed attempt and makes no sound.
    if (!widgetUnderPointer(app())) get<Speaker>()->playOnce(refusal);
}

/// The card lands under the finger, which may be half a tile from its ghost.
void DotClick::place(Vec3 point) {
    createCard(app(), gm->topic<Battle>().spawnAble, point);
    view().callAll("playSound", view().id());
    landing.show(scene(), point);
    mana->spend(gm->topic<Battle>().elixirCost);
    // Clears the selection last, so the next frame finds no card to play until another is chosen.
    cycleHand(*std::exchange(gm->topic<Battle>().selectedCard, nullptr));
}

// The last card of the queue takes the place of the played one, which goes to the front of the
// queue and so waits longest. With e, f, g, h queued, playing b brings h into the hand and leaves
// b, e, f, g, with g as the preview. The queue must not be empty. The played card's index and
// position are read before it leaves the hand.
void DotClick::cycleHand(Object& played) {
    Object& next = *hold->children().back();
    next.setParent(deck);
    next.setSiblingIndex(played.siblingIndex());
    next.setPosition(played.position());
    played.setParent(hold);
    played.setSiblingIndex(0);
    showNextCard();
}

Routine DotClick::previewOnceDealt() {
    // Gives reOrder::onStart time to swap cards into the queue and dragdrop::onStart time to give
    // each button its card. Both are needed before the last child can be shown.
    co_await nextFrame;
    showNextCard();
}

void DotClick::showNextCard() {
    nextCard->show(hold->children().back()->get<Troop>()->troop);
}

void DotClick::playSound(int /*viewid*/) {
    get<Speaker>()->playOnce(deploy);
}

}  // namespace korvane
