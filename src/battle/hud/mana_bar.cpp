/*
 * Fills the player's mana over time and draws it. The slider itself holds the amount; change
 * alters it and keeps the number beside it in step, while onFrame times the units and moves the
 * preview.
 */
#include "battle/hud/mana_bar.h"

#include "account/language.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/slider.h"

namespace korvane {
namespace {

constexpr float doubledRate = 1;
constexpr float fullMana = 10;
constexpr Color pulseGrey{0.5F, 0.5F, 0.5F};

}  // namespace

void Elixir::describe(Description<Elixir>& type) {
    type.field("slider", &Elixir::slider).required();
    type.field("amountMana", &Elixir::amountMana).required();
    type.field("fullText", &Elixir::fullText).required();
    type.field("fillarea", &Elixir::fillarea).required();
    type.field("coming", &Elixir::coming).required();
    type.field("manaRate", &Elixir::manaRate);
    type.state("amount", &Elixir::amount);
    type.method("GetMana", &Elixir::GetMana);
}

float Elixir::amount() const {
    return slider->value();
}

// With 4 units, a rate of 2 seconds and half a second waited, this gives 4 + 0.25 = 4.25; min
// stops it at one unit ahead.
float Elixir::rising() const {
    return amount() + std::min(1.F, static_cast<float>(clock().now() - lastFired) / manaRate);
}

void Elixir::onFrame() {
    if (clock().now() > lastFired + manaRate) {
        // The wait restarts from now, so a late frame grants one unit and drops the surplus.
        lastFired = clock().now();
        // Set after the wait has ended, so a unit under way keeps its old length and the next
        // takes one second.
        if (ot || dbe) manaRate = doubledRate;
        GetMana();
    }
    coming->amount = std::min(1.F, rising() / slider->max());
    showWhetherFull();
}

void Elixir::change(float units) {
    slider->setValue(amount() + units);
    amountMana->setText(floatText(amount()));
}

void Elixir::showWhetherFull() {
    const bool full = amount() >= fullMana;
    fullText->setText(full ? inLanguage(app(), "Deploy Troops, Mana is Full!", "Tu Mana esta lleno utilizalo!") : "");
    if (full) fillarea->color = blend(Color(), pulseGrey, pingPong(static_cast<float>(clock().now()), 1));
}

}  // namespace korvane
