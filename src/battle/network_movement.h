#pragma once

#include "platform/rooms/room_view.h"
#include "platform/rooms/stream.h"

namespace korvane {

/// Makes the other client's copy of a placed unit glide after the owner's, and jump where the owner's jumps.
class NetworkMovement final : public RoomComponent, public Streamed {
public:
    static void describe(Description<NetworkMovement>& type);

    /// The owner tells the copies that its unit has just been put down somewhere else. Since calls arrive in order,
    /// what the owner sends after this happens on the copies where it happens on the owner's. Units send it by name.
    void announceJump();

private:
    void onStep() override;
    void placeAt(float x, float y, float z);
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
