#include "collection/components.h"

#include "collection/cards/card_count.h"
#include "collection/cards/deck_editor.h"
#include "collection/cards/info_panel.h"
#include "collection/shop/offer.h"
#include "collection/widgets/count_down.h"
#include "collection/widgets/grid_move.h"
#include "collection/widgets/inventory.h"
#include "collection/widgets/page_snap.h"
#include "engine/scene/description.h"

namespace korvane {

void addCollectionComponents(ComponentTypes& types) {
    // Chests and the battle page.

    // Cards, the deck and the shop.
    types.add<cardAmount, cardLevel, card_Generic, card_Reserve, card_InfoManager, cardUpgrade, cardBuy>();
    types.add<card_Assigner, card_btnDisabler, closeTwoButtons>();

    // Small widgets.
    types.add<CountDown, gridsnap, GridMove, DragHandeler, Slot, Inventory, btn_data_find>();
}

}  // namespace korvane
