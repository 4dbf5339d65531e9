/*
 * Carries a view's calls and lookups to the `Rooms` service, whose `RoomObjects` do the work.
 * `onCreate` enrols the view there; `describe` ties the names used in scene and template data to
 * its fields.
 */
#include "platform/rooms/room_view.h"

#include "engine/scene/description.h"
#include "platform/rooms/room_objects.h"
#include "platform/rooms/rooms.h"

namespace korvane {

void RoomView::describe(Description<RoomView>& type) {
    type.field("id", &RoomView::number);
    type.field("creatable", &RoomView::creatable);
    type.state("level", &RoomView::cardLevel);
}

bool RoomView::isMine() const {
    return service<Rooms>().objects->isMine(id());
}

Ref<RoomView> RoomView::find(int viewId) const {
    return service<Rooms>().findView(viewId);
}

void RoomView::onCreate() {
    service<Rooms>().objects->enrol(*this);
}

void RoomView::send(std::string_view method, Arguments arguments, Route route) {
    service<Rooms>().objects->call(*this, method, arguments, route);
}

}  // namespace korvane
