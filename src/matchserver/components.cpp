#include "matchserver/components.h"

#include "engine/scene/description.h"
#include "matchserver/client_handle_data.h"
#include "matchserver/client_send_data.h"
#include "matchserver/menu_manager.h"
#include "matchserver/network.h"

namespace korvane {

void addMatchServerComponents(ComponentTypes& types) {
    // The prototype has a namespace of its own, since its names are so general.
    types.add<matchserver::Network, matchserver::ClientSendData, matchserver::ClientHandleData,
              matchserver::MenuManager, matchserver::Player>();
}

}  // namespace korvane
