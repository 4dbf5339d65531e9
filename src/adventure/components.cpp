/*
 * Hands the adventure's component classes to the engine's registry in one call. The headers are
 * included because registering a class needs its full definition, not just its name.
 */
#include "adventure/components.h"

#include "adventure/attacks.h"
#include "adventure/character_motor.h"
#include "adventure/coin.h"
#include "adventure/enemy.h"
#include "adventure/follow_camera.h"
#include "adventure/ground_shadow.h"
#include "adventure/health.h"
#include "adventure/level_objects.h"
#include "adventure/milestones.h"
#include "adventure/move_to_points.h"
#include "adventure/player_move.h"
#include "adventure/quests.h"
#include "adventure/throwing.h"
#include "adventure/trigger_parent.h"
#include "adventure/view_shake.h"
#include "adventure/water.h"
#include "engine/scene/description.h"

namespace korvane {

// A new component of the adventure needs its header above and its type in one of these lists; the
// split into four calls only keeps the lines short.
void addAdventureComponents(ComponentTypes& types) {
    types.add<CharacterMotor, PlayerMove, adventureMelee, adventureAttack, attackCheck, Throwing>();
    types.add<Health, DealDamage, EnemyAI, MoveToPoints, CameraFollowK, ViewShake, GroundShadow>();
    types.add<questManager, deliverQuest, Goal, Checkpoint, GUIManager, Coin>();
    types.add<TriggerParent, Water, Hazard, DestroyObject, DemoTextFade>();
}

}  // namespace korvane
