/*
 * Registers the collection's component types with the registry it is given, several at a time as
 * template arguments. A new component needs its header included above and its name in one of the
 * lists.
 */
#include "collection/components.h"

#include "collection/cards/card_count.h"
#include "collection/cards/deck_editor.h"
#include "collection/cards/info_panel.h"
#include "collection/cards/upgrade.h"
#include "collection/chests/battle_buttons.h"
#include "collection/chests/chest_slot.h"
#include "collection/chests/crown_chest.h"
#include "collection/chests/free_chest.h"
#include "collection/chests/prize_view.h"
#include "collection/chests/slot_dialogs.h"
#include "collection/screens/arena_table.h"
#include "collection/screens/level_up.h"
#include "collection/screens/profile.h"
#include "collection/shop/offer.h"
#include "collection/widgets/count_down.h"
#include "collection/widgets/grid_move.h"
#include "collection/widgets/inventory.h"
#include "collection/widgets/menu_bars.h"
#include "collection/widgets/page_snap.h"
#include "engine/scene/description.h"

namespace korvane {

void addCollectionComponents(ComponentTypes& types) {
    // Chests and the battle page.
    types.add<chestController, unlockGems, ChestPreview, chestSpecial, chestNormal, chestSpace, goBattle>();
    // One header can bring several names: spawnChest and cardIndicator both come from
    // free_chest.h, as unlockGems and ChestPreview do from slot_dialogs.h.
    types.add<PrizeView, cardIndicatorSpecial, boughtChest, spawnChest, cardIndicator, crownChest>();
    // TowerPanel has no place here, being a plain struct that playerProfile describes as a topic
    // of its own.
    types.add<playerProfile, arenaProfiles, levelUPCanvas>();

    // Cards, the deck and the shop.
    types.add<cardAmount, cardLevel, card_Generic, card_Reserve, card_InfoManager, cardUpgrade, cardBuy>();
    types.add<card_Assigner, card_btnDisabler, closeTwoButtons>();

    // Small widgets.
    types.add<CountDown, gridsnap, GridMove, DragHandeler, Slot, Inventory, btn_data_find>();
    types.add<PageTab, SavesWaiting, ExperienceBar>();
}

}  // namespace korvane
