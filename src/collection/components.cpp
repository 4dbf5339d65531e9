#include "collection/components.h"

#include "collection/widgets/count_down.h"
#include "collection/widgets/page_snap.h"
#include "engine/scene/description.h"

namespace korvane {

void addCollectionComponents(ComponentTypes& types) {
    // Chests and the battle page.

    // Cards, the deck and the shop.

    // Small widgets.
    types.add<CountDown, gridsnap>();
}

}  // namespace korvane
