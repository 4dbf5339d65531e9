/*
 * Buildings that produce on a repeating timer and play their attack animation with each product. A
 * subclass hands the name of its method to `produceBy` in `onCreate`, and `describe` lists the
 * method under that same name. The product is made on the owner's client alone, which has every
 * client start the animation through a remote call. Rage and freeze change the animator's speed
 * for a while and leave the timer as it was started.
 */
#include "units/buildings/producers.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/scene/description.h"
#include "engine/ui/picture.h"
#include "units/card_holder.h"

namespace korvane {

void Producer::describe(Description<Producer>& type) {
    type.base<Building>();
    type.field("spawnDelay", &Producer::spawnDelay).required();
    type.method("gainRageCR", &Producer::gainRageCR);
    type.method("gainFreezeCR", &Producer::gainFreezeCR);
    type.method("startAnim", &Producer::startAnim).remote();
    type.method("cancelAnim", &Producer::cancelAnim).remote();
    type.method("animatorAttack", &Producer::animatorAttack).remote();
}

void Producer::produceBy(std::string_view method) {
    every(method, spawnDelay, spawnDelay);
}

void Producer::startAnim(int /*viewid*/) {
    animcontroller->setFlag("attack", true);
}

void Producer::cancelAnim(int /*viewid*/) {
    animcontroller->setFlag("attack", false);
}

// Ends on every client the animation that `showWork` began, by lowering the same flag.
void Producer::animatorAttack(const std::string& /*val*/) {
    view().callAll("cancelAnim", view().id());
}

void Producer::gainRageCR(const std::vector<float>& statusEffectArgs) {
    // With a `spawnDelay` of 1 and a factor of 0.74 the animator runs at 1.74 until the effect
    // wears off.
    enraged.receive(
        *this, statusEffectArgs, [this](const StatusEffect& rage) { setAnimationSpeed(spawnDelay + rage.factor); },
        [this] { setAnimationSpeed(oldSpeedAC); });
}

void Producer::gainFreezeCR(const std::vector<float>& statusEffectArgs) {
    const auto slow = [this](const StatusEffect& freeze) {
        setAnimationSpeed((spawnDelay - freeze.factor) * freeze.factor);
    };
    frozen.receive(*this, statusEffectArgs, slow, [this] { setAnimationSpeed(oldSpeedAC); });
}

void baseSpawnBuilding::describe(Description<baseSpawnBuilding>& type) {
    type.base<Producer>();
    type.field("troopSpawn", &baseSpawnBuilding::troopSpawn).required();
    type.field("spawnPoint", &baseSpawnBuilding::spawnPoint).required();
    type.method("spawnTroop", &baseSpawnBuilding::spawnTroop);
}

void baseSpawnBuilding::onCreate() {
    Building::onCreate();
    produceBy("spawnTroop");
}

void baseSpawnBuilding::spawnTroop() {
    // `createCard` makes the troop on every client, so without this check each client's timer
    // would add a troop of its own.
    if (!view().isMine()) return;
    showWork();
    createCard(app(), troopSpawn, spawnPoint->position(), spawnPoint->rotation());
}

void ManaWell::describe(Description<ManaWell>& type) {
    type.base<Producer>();
    type.field("number", &ManaWell::number).required();
    type.field("OneElixir", &ManaWell::OneElixir).required();
    type.field("manaEffect", &ManaWell::manaEffect).required();
    type.field("audiosource", &ManaWell::audiosource).required();
    type.field("elixirsound", &ManaWell::elixirsound);
    type.method("giveMana", &ManaWell::giveMana);
}

void ManaWell::onCreate() {
    // Has to come before the base's `onCreate`, because `PlacedUnit::onCreate` scales the hit
    // points by this step.
    baseValueHP = 0;
    Building::onCreate();
    produceBy("giveMana");
}

void ManaWell::giveMana() {
    // The timer runs on both clients, but only the owner has the bar that it fills.
    if (!view().isMine()) return;

    number->setSprite(OneElixir);
    manaEffect->show();
    showWork();
    // In a scene without a bar no mana is given, but the sound still plays.
    if (const auto bar = scene().findByTag(tags::manaBar)) bar->send("GetMana");
    audiosource->playOnce(elixirsound);
}

}  // namespace korvane
