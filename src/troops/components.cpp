/*
 * Hands nine troop component types to the given registry in a single call; a new type has to join
 * this list.
 */
#include "troops/components.h"

#include "engine/scene/description.h"
#include "troops/follower.h"
#include "troops/health.h"
#include "troops/ranged_troop.h"
#include "troops/shadow_troop.h"
#include "troops/waypoint_troop.h"

namespace korvane {

void addTroopComponents(ComponentTypes& types) {
    types.add<baseAG, baseAirGroundShoot, baseGDB, baseGDTB, baseGDTBSS, baseGroundShoot, baseTroop, followTroop,
              skeleton>();
}

}  // namespace korvane
