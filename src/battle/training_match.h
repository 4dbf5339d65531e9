#pragma once

#include "engine/scene/component.h"
#include "platform/rooms/room_listener.h"

namespace korvane {

/// Starts the battle against the trainer, in a room that exists on this client alone.
class TrainingMatch final : public Component, public RoomListener {
public:
    static void describe(Description<TrainingMatch>& type);

    void createRoom();

private:
    void onCreate() override;
    void onOfflineRoomCreated() override;
};

}  // namespace korvane
