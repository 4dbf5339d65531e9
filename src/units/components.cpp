/*
 * Registers the unit components in the `ComponentTypes` that the caller passes; a shared base such
 * as `Producer` is not listed, since the classes built on it name it through `type.base` in their
 * own `describe`.
 */
#include "units/components.h"

#include "engine/scene/description.h"
#include "units/buildings/beam.h"
#include "units/buildings/defence.h"
#include "units/buildings/producers.h"
#include "units/card_holder.h"
#include "units/health.h"
#include "units/projectile.h"
#include "units/tower.h"
#include "units/troops/follower.h"
#include "units/troops/ranged_troop.h"
#include "units/troops/shadow_troop.h"
#include "units/troops/waypoint_troop.h"

namespace korvane {

void addUnitComponents(ComponentTypes& types) {
    types.add<infoHolder, towerL, towerAttack>();
    types.add<baseAG, baseAirGroundShoot, baseGDB, baseGDTB, baseGDTBSS, baseGroundShoot, baseTroop, followTroop,
              skeleton>();
    types.add<bldcannon, BeamScript, baseSpawnBuilding, ManaWell, Decay>();
}

}  // namespace korvane
