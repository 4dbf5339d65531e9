#include "units/troops/melee_troop.h"

#include "engine/navigation/walker.h"
#include "engine/render/model_view.h"
#include "engine/scene/description.h"
#include "units/vulnerable.h"

namespace korvane {
namespace {

constexpr float diggingDepth = 5;
constexpr float diggingSpeed = 80;
/// Troops that were placed in a tight group push each other a little apart as they set off.
constexpr float elbowRoom = 0.1F;

}  // namespace

void MeleeTroop::describe(Description<MeleeTroop>& type) {
    type.base<TroopBehaviour>();
    type.field("isArea", &MeleeTroop::isArea);
}

MeleeTroop::MeleeTroop(Prey prey) : TroopBehaviour(prey) {
    troop_damage = 74;
    maxHitPoints = 300;
}

void MeleeTroop::strike() {
    playSound();
    if (isArea) return giveDamageAll();
    Vulnerable& target = *bestTarget->get<Vulnerable>();
    target.hitsound();
    target.decreaseHealth(troop_damage);
}

void MeleeTroop::giveDamageAll() {
    if (!view().isMine()) return;
    Victims victims = Victims::around(app(), object().position(), searchRange, layers.enemies());
    std::erase_if(victims.units, [](const auto& unit) { return unit->tag() == tags::troopAir; });
    victims.hurt(troop_damage, troop_damage);
}

baseGDB::baseGDB() : MeleeTroop(Prey::Nothing) {
    troop_damage = 126;
    maxHitPoints = 2000;
    attackRange = 4;
    searchRange = 7;
    speed = 1;
    speedDelay = 1;
    elixirCost = 3;
}

void baseGDTB::describe(Description<baseGDTB>& type) {
    type.base<MeleeTroop>();
    type.field("isground", &baseGDTB::isground);
    type.field("canvas", &baseGDTB::canvas);
    type.method("rendEnable", &baseGDTB::rendEnable).remote();
}

baseGDTB::baseGDTB() : MeleeTroop(Prey::GroundTroops) {
    sleepTime = 10;
}

void baseGDTB::onCreate() {
    TroopBehaviour::onCreate();
    if (isground) goUnderground();
}

void baseGDTB::goUnderground() {
    rend->setEnabled(false);
    agent->setEnabled(false);
    if (canvas) canvas->hide();
    targetSpot = object().position();
    const Vec3 home = scene().find(names::towersOf(side()).king)->position();
    object().setPosition({home.x, -diggingDepth, home.z});
}

void baseGDTB::onStep() {
    if (isground && !hasArrived && view().isMine()) dig();
    TroopBehaviour::onStep();
}

void baseGDTB::dig() {
    constexpr float there = 1e-3F;  // The way through the holder's space rounds a little.
    hasArrived = glm::distance(object().position(), targetSpot) <= there;
    if (!hasArrived)
        return object().setPosition(moveTowards(object().position(), targetSpot, diggingSpeed * clock().delta()));
    // It chose its lane below the king tower, where both are as near.
    if (!bestTarget || bestTarget->tag() == tags::tower) chooseLane();
    object().send("announceJump");  // It surfaces where it is, not where its copy has got to.
    view().callAll("rendEnable", view().id());
}

void baseGDTB::rendEnable(int /*viewid*/) {
    rend->setEnabled(true);
    if (canvas) canvas->show();
}

void baseGDTB::onDeployed() {
    if (!agent) return;
    agent->setEnabled(true);
    agent->radius += elbowRoom;
}

}  // namespace korvane
