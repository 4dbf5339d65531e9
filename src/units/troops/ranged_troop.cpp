#include "units/troops/ranged_troop.h"

#include "engine/scene/description.h"
#include "units/projectile.h"

namespace korvane {

void RangedTroop::describe(Description<RangedTroop>& type) {
    type.base<TroopBehaviour>();
    type.field("axe", &RangedTroop::axe).required();
    type.field("spawnPoint", &RangedTroop::spawnPoint).required();
    type.field("isArea", &RangedTroop::isArea);
    type.field("splashRange", &RangedTroop::splashRange);
    type.method("throwAxe", &RangedTroop::throwAxe).remote().ownersAlone();
}

void RangedTroop::strike() {
    if (const auto target = bestTarget->get<RoomView>()) view().callAll("throwAxe", target->id());
}

void RangedTroop::throwAxe(int viewid) {
    const auto targetView = view().find(viewid);
    const Ref<Object> target = targetView ? Ref<Object>(targetView->object()) : nullptr;
    // A target that is gone here still gets its shot, which then finds nothing; a friend gets none, nor one out of
    // reach.
    if (target && (!layers.isEnemy(target->layer()) || object().distanceTo(*target) > attackRange + copyLag)) return;
    if (!pace.allows(clock().now(), fastestInterval())) return;
    towerAttack& shot = towerAttack::fire(axe, *spawnPoint, target, troop_damage, layers);
    if (isArea) {
        shot.isArea = true;
        shot.searchRange = splashRange;
    }
    playSound();
}

}  // namespace korvane
