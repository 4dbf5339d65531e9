#include "platform/components.h"

#include "engine/scene/description.h"
#include "platform/alert_box.h"
#include "platform/games/pass_screens.h"
#include "platform/rooms/room_view.h"

namespace korvane {

void addPlatformComponents(ComponentTypes& types) {
    types.add<AlertBox, PassCard, RoomView, SignInSheet>();
}

}  // namespace korvane
