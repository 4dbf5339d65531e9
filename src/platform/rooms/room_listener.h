#pragma once

#include <string>

#include "platform/wire/room_messages.h"

namespace korvane {

using wire::RoomPlayer;

/// A component on a shown object hears the room service's reports by deriving from this too.
/// They come at the start of a frame, and never while a scene is waiting to load.
class RoomListener {
public:
    virtual void onConnected() {}
    /// The relay cannot be reached, or no longer. `Rooms::disconnect` is not reported.
    virtual void onConnectionLost() {}
    virtual void onNoRandomRoom() {}
    /// A room could not be created, or joined by its name.
    virtual void onRoomRefused(const std::string& /*reason*/) {}
    /// In offline mode only, before `onJoinedRoom`.
    virtual void onOfflineRoomCreated() {}
    /// Also for the player who created it.
    virtual void onJoinedRoom() {}
    virtual void onPlayerEntered(const RoomPlayer& /*player*/) {}
    /// The room has its new master by now, and the player's objects go at the end of the frame.
    virtual void onPlayerLeft(const RoomPlayer& /*player*/) {}
    /// Answers `Rooms::leaveRoom`.
    virtual void onLeftRoom() {}

protected:
    ~RoomListener() = default;
};

}  // namespace korvane
