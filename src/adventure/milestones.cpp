/*
 * Tracks the hero's way through a level: an exit that loads the next scene, checkpoints that move
 * the place of return, and a text display drawn anew each late frame. Checkpoints and display meet
 * in the hero's `Health`, where the former write `respawnPos` and the latter reads
 * `currentHealth`. Checkpoints get their tag in `onCreate` and look each other up by it in
 * `onStart`.
 */
#include "adventure/milestones.h"

#include "account/language.h"
#include "adventure/conventions.h"
#include "adventure/health.h"
#include "engine/audio/audio.h"
#include "engine/physics/body.h"
#include "engine/render/model_view.h"
#include "engine/scene/description.h"
#include "engine/ui/overlay.h"

namespace korvane {
namespace {

constexpr Overlay::Place firstLine{.x = 10, .y = 5, .width = 180, .height = 28};

}  // namespace

void Goal::describe(Description<Goal>& type) {
    type.field("lift", &Goal::lift);
    type.field("loadDelay", &Goal::loadDelay);
    type.field("nextLevelIndex", &Goal::nextLevelIndex);
}

void Goal::onCreate() {
    get<Collider>()->trigger = true;
}

void Goal::whileOverlapping(Collider& other) {
    // Comes before the test for the hero, so that crates and other bodies are lifted too.
    if (const auto body = other.get<Body>()) body->push(axis::up * lift);
    if (!isPlayer(other.object())) return;

    counter += clock().delta();
    if (counter > loadDelay) scene().load(nextLevelIndex);
}

void Goal::onOverlapEnd(Collider& other) {
    // The stay must be unbroken: with a delay of 2, leaving after 1.5 seconds starts the count
    // again from 0.
    if (isPlayer(other.object())) counter = 0;
}

void Checkpoint::describe(Description<Checkpoint>& type) {
    type.field("activeColor", &Checkpoint::activeColor);
    type.field("activeColorOpacity", &Checkpoint::activeColorOpacity);
}

void Checkpoint::onCreate() {
    render = get<ModelView>();
    aSource = object().getOrAdd<Speaker>();
    insistOnTag(
        *this, adventure_tags::checkpoint,
        "'Checkpoint' script attached to object without the 'Respawn' tag, tag has been assigned automatically");
    get<Collider>()->trigger = true;
    if (render) defColor = render->tint;
    // Replaces the alpha of the configured colour, so the default (0, 1, 0, 1) becomes (0, 1, 0,
    // 0.4). It must be settled before `onOverlapBegin` compares tints with it.
    activeColor.a = activeColorOpacity;
}

void Checkpoint::onStart() {
    checkpoints = scene().findAllByTag(adventure_tags::checkpoint);
    health = scene().findByTag<Health>(adventure_tags::player);
    if (!health) log().error("For Checkpoint to work, the Player needs 'Health' script attached");
}

void Checkpoint::onOverlapBegin(Collider& other) {
    if (!isPlayer(other.object()) || !health) return;
    // Set before the tint is looked at, so a checkpoint without a model, or one already lit, still
    // takes effect.
    health->respawnPos = object().position();
    // The tint doubles as the mark of the active checkpoint, which keeps the sound from playing
    // again on a second visit.
    if (!render || render->tint == activeColor) return;

    // Resets this checkpoint as well, so its active tint has to be set after the loop.
    for (const auto& checkpoint : checkpoints) {
        if (const auto view = checkpoint->get<ModelView>()) view->tint = defColor;
    }
    aSource->play();
    render->tint = activeColor;
}

void GUIManager::onStart() {
    app().singleton<GUIManager>() = *this;
    // Counted once at the start, so the total stays the same as coins disappear.
    coinsInLevel = static_cast<int>(scene().findAllByTag(adventure_tags::coin).size());
    health = scene().findByTag<Health>(adventure_tags::player);
}

void GUIManager::onLateFrame() {
    // A copy that moves down with each text: the first stands at y = 5, the second at 33. Without
    // `Health` the coins take the first place.
    Overlay::Place line = firstLine;
    const auto write = [&](std::string text) {
        service<Overlay>().label(line, std::move(text));
        line.y += line.height;
    };
    if (health) write(fmt::format("{}: {}", inLanguage(app(), "Health", "Vida"), health->currentHealth));
    if (coinsInLevel > 0) {
        write(fmt::format("{}: {} / {}", inLanguage(app(), "Cubes", "Cubos"), coinsCollected, coinsInLevel));
    }
}

}  // namespace korvane
