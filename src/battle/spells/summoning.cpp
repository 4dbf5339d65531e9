/*
 * Raises troops on a repeating timer until a fixed number is reached, then leaves debris and
 * removes its holder. Each client counts the ticks, but the owner alone creates troops and debris
 * and sends the removal to all. The side is settled at creation, before the timer starts.
 */
#include "battle/spells/summoning.h"

#include "engine/scene/description.h"
#include "platform/rooms/rooms.h"
#include "units/card_holder.h"
#include "units/contract.h"

namespace korvane {
namespace {

constexpr int troopCount = 17;
constexpr float spawnRadius = 7;

Vec3 pointInUnitSphere(Random& random) {
    while (true) {
        // Draws from the enclosing cube until a point lies in the sphere, which keeps the spread
        // even: (0.9, 0.9, 0) has length 1.27 and is drawn again.
        const Vec3 point{random.between(-1, 1), random.between(-1, 1), random.between(-1, 1)};
        if (glm::length(point) <= 1) return point;
    }
}

}  // namespace

void baseSpawnMagic::describe(Description<baseSpawnMagic>& type) {
    type.field("spawnDelay", &baseSpawnMagic::spawnDelay);
    type.field("troopSpawn", &baseSpawnMagic::troopSpawn).required();
    type.field("debriRock", &baseSpawnMagic::debriRock).required();
    type.field("debriWood", &baseSpawnMagic::debriWood).required();
    type.state("count", &baseSpawnMagic::count);
    type.method("spawnTroop", &baseSpawnMagic::spawnTroop);
    type.method("destroyPun", &baseSpawnMagic::destroyPun).remote().ownersAlone();
}

void baseSpawnMagic::onCreate() {
    const Side side = sideOf(view());
    object().setLayerOfTree(layersOf(side).mylayer);
    wearColours(*object().parent(), side);
    if (side == Side::Red && view().isMine()) object().setLocalRotation(euler({0, 180, 0}));
}

void baseSpawnMagic::onStart() {
    every("spawnTroop", spawnDelay, spawnDelay);
}

void baseSpawnMagic::spawnTroop() {
    ++count;
    if (!view().isMine()) return;
    // The count has already risen, so ticks 1 to 17 each raise a troop and the 18th ends the
    // spell, after 14.4 seconds at a delay of 0.8.
    if (count > troopCount) return destroyMe();

    const Vec3 place = object().position() + pointInUnitSphere(rng()) * spawnRadius;
    createCard(app(), troopSpawn, place);
}

void baseSpawnMagic::destroyMe() {
    view().callAll("destroyPun", view().id());
    // Listed twice each, for two rocks and two pieces of wood.
    for (const auto& debris : {debriRock, debriRock, debriWood, debriWood}) {
        service<Rooms>().create(debris, object().position(), object().rotation());
    }
}

void baseSpawnMagic::destroyPun(int /*viewid*/) {
    object().parent()->remove();
}

}  // namespace korvane
