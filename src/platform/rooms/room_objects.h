#pragma once

#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "engine/scene/template_ref.h"
#include "platform/rooms/room_session.h"
#include "platform/rooms/room_view.h"

namespace korvane {

/// The views of one client: their creation, their calls and their streams, and what a peer may do to them.
class RoomObjects {
public:
    RoomObjects(Application& app, RoomSession& session);

    void enrol(RoomView& view);
    Ref<RoomView> find(int viewId);
    bool isMine(int viewId) const { return ownerOf(viewId) == session.room().seat; }

    Object& create(const TemplateRef& source, Vec3 position, Quat rotation, int level);
    void call(RoomView& view, std::string_view method, Arguments arguments, Route route);
    /// Also forgets the views that are gone.
    void sendStreams();

    // From the player on `seat`. A message for a view that is gone is no failure: it crossed the removal.

    Result<> receive(int seat, const wire::Creation& creation);
    Result<> receive(int seat, const wire::Call& call);
    Result<> receive(int seat, const wire::StreamUpdate& update);

    void removeCreatedBy(int seat);
    void removeAllCreated();

private:
    struct Entry {
        Ref<RoomView> view;
        std::vector<int> lastStreamed;
        int repeatsLeft = 0;
    };

    int ownerOf(int viewId) const;
    static bool isCreatable(const TemplateRef& source);
    Object& build(const TemplateRef& source, const wire::Creation& creation);
    void numberTree(Object& object, int& nextView, int level);

    Application& app;
    RoomSession& session;
    std::map<int, Entry> views;
    std::array<int, wire::mostSeats + 1> nextViews{};  ///< By seat.
};

}  // namespace korvane
