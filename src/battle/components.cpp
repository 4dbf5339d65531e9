/*
 * Registers the component types of the battle with the engine in one call, grouped by the part of
 * the battle they serve.
 */
#include "battle/components.h"

#include "battle/camera/camera_shake.h"
#include "battle/camera/intro.h"
#include "battle/hand/deploy_area.h"
#include "battle/hand/hand_button.h"
#include "battle/hand/selection_look.h"
#include "battle/hud/battle_clock.h"
#include "battle/hud/emote.h"
#include "battle/hud/mana_bar.h"
#include "battle/hud/result_dialog.h"
#include "battle/network_movement.h"
#include "battle/random_match.h"
#include "battle/scene_setup.h"
#include "battle/small_behaviours.h"
#include "battle/spells/spell.h"
#include "battle/spells/summoning.h"
#include "battle/trainer.h"
#include "battle/training_match.h"
#include "battle/trophy_rating.h"
#include "engine/scene/description.h"

namespace korvane {

// Battle itself is not listed: it is no Component but a topic held by its Account.
void addBattleComponents(ComponentTypes& types) {
    types.add<Trainer, myUtils>();
    types.add<RandomMatch, TrainingMatch, NetworkMovement, NetworkManager, NetworkPlayer>();
    types.add<magicAttack, baseSpawnMagic>();
    // camOriginalPos looks up shakeCam on its own object when red changes camera.
    types.add<shakeCam, camOriginalPos, CameraFlight>();
    types.add<sideSetter, camRatio, canvasFindCam, SwappedForRed, BattleFieldOrientation>();
    // Troop holds the card that dragdrop, DotClick and HandCardLook read, so these types work only
    // together.
    types.add<Troop, dragdrop, reOrder, DotClick, HandCardLook, ForbiddenGround>();
    types.add<Elixir, timer, otDialogue, emote, winDialogue>();
    types.add<playSound, destroyme, destroyer, disabler, BetterRotationScript>();
}

}  // namespace korvane
