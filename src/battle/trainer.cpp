/*
 * Plays cards for the computer from two independent clocks: frames fill the slider with mana, and
 * a timer spends it. The timer starts on enabling and is cancelled on disabling, so it doesn't
 * double when the component is switched back on.
 */
#include "battle/trainer.h"

#include "engine/audio/audio.h"
#include "engine/scene/description.h"
#include "engine/ui/slider.h"
#include "units/card_holder.h"

namespace korvane {

void Trainer::describe(Description<Trainer>& type) {
    type.field("slider", &Trainer::slider).required();
    type.field("cards", &Trainer::cards);
    type.field("points", &Trainer::points).required();
    type.field("effect1", &Trainer::landing, &Landing::effect1);
    type.field("effect2", &Trainer::landing, &Landing::effect2);
    type.field("soundFx", &Trainer::soundFx);
    type.field("manaRate", &Trainer::manaRate);
    type.method("spawn", &Trainer::spawn);
    type.method("playSound", &Trainer::playSound).remote();
}

void Trainer::onEnable() {
    every("spawn", 1, 1);
}

void Trainer::onFrame() {
    if (clock().now() <= lastFired + manaRate) return;
    // Counts from this frame, not from when the mana was due, so a late frame delays the next one
    // too.
    lastFired = clock().now();
    slider->setValue(slider->value() + 1);
}

void Trainer::spawn() {
    const Vec3 place = rng().pick(points)->position();
    const int drawn = rng().below(static_cast<int>(cards.size()));
    // Every cycle after the first does without the list's first card.
    if (cards.empty() && !originalCards.empty()) cards.assign(originalCards.begin() + 1, originalCards.end());
    // Still empty when the original list has one card or none.
    if (cards.empty()) return;

    const auto card = cards.begin() + drawn;
    const auto cost = static_cast<float>(card->get<infoHolder>().elixirCost);
    // The card stays in the list, and the next tick draws afresh.
    if (slider->value() < cost) return;

    // Must come before the erase, which invalidates the iterator.
    play(*card, place);
    slider->setValue(slider->value() - cost);
    cards.erase(card);
}

Object& Trainer::play(const TemplateRef& card, Vec3 place) {
    view().callAll("playSound", view().id());
    landing.show(scene(), place);
    Object& holder = createCard(app(), card, place);
    holder.setParent(object());
    return holder;
}

void Trainer::playSound(int /*viewid*/) {
    get<Speaker>()->playOnce(soundFx);
}

}  // namespace korvane
