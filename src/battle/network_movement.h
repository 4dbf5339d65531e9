#pragma once

#include "platform/rooms/room_view.h"
#include "platform/rooms/stream.h"

namespace korvane {

/// Makes the other client's copy of a placed unit glide after the owner's.
class NetworkMovement final : public RoomComponent, public Streamed {
private:
    void onStep() override;
    void writeStream(StreamWriter& stream) const override;
    void readStream(StreamReader& stream) override;

    bool hasHeard = false;  ///< Until the owner's first values come, the copy stays where it was created.
    Vec3 realPosition{0};
    Quat realRotation{1, 0, 0, 0};
};

// Markers that content may carry. They do nothing.

class NetworkManager final : public Component {};
class NetworkPlayer final : public Component {};

}  // namespace korvane
