/*
 * Collects the component types of the program's parts into one ComponentTypes and opens the
 * content store with them. A part's types reach the store only through its call here.
 */
#include "account/components.h"
#include "adventure/components.h"
#include "app/client.h"
#include "battle/components.h"
#include "collection/components.h"
#include "control/components.h"
#include "engine/components.h"
#include "engine/content/content_store.h"
#include "matchserver/components.h"
#include "platform/components.h"
#include "social/components.h"
#include "units/components.h"

namespace korvane {

std::shared_ptr<ContentStore> openContent(const Path& folder) {
    ComponentTypes types;
    addEngineComponents(types);
    addPlatformComponents(types);
    addAccountComponents(types);
    addControlComponents(types);
    addAdventureComponents(types);
    addBattleComponents(types);
    addCollectionComponents(types);
    addSocialComponents(types);
    addMatchServerComponents(types);
    addUnitComponents(types);
    // The list is moved into the store, so types have to be added above this line. The tables are
    // checked before a caller gets the store.
    auto content = std::make_shared<ContentStore>(folder, std::move(types));
    content->checkTables();
    return content;
}

}  // namespace korvane
