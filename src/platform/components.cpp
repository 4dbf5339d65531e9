/*
 * Registers the platform's five component types in one call, so that its caller needs none of
 * their headers.
 */
#include "platform/components.h"

#include "engine/scene/description.h"
#include "platform/ads/ad_network.h"
#include "platform/alert_box.h"
#include "platform/games/pass_screens.h"
#include "platform/rooms/room_view.h"

namespace korvane {

void addPlatformComponents(ComponentTypes& types) {
    types.add<AdCard, AlertBox, PassCard, RoomView, SignInSheet>();
}

}  // namespace korvane
