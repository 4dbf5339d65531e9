#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/wire/packet_socket.h"
#include "platform/wire/room_messages.h"

namespace korvane::server {

/// A room of the relay. It lasts for as long as one of its members is connected.
struct Room {
    struct Member {
        wire::RoomPlayer player;
        std::optional<wire::PeerId> peer;  ///< None from the end of the connection until `goneAt`.
        std::chrono::duration<double> goneAt{};
    };

    /// Whether anyone may enter now.
    bool admits() const;
    /// Whether this is what a random join looks for.
    bool answers(const wire::JoinRandom& search) const;
    bool isDeserted() const;
    int freeSeat() const;
    int masterSeat() const { return members.front().player.seat; }

    std::string gameVersion;
    std::string name;
    wire::RoomOptions options;
    bool open = true;
    std::vector<Member> members;  ///< In order of arrival. The first is the master.
    bool listed = false;          ///< In the lobby of all relays.
    /// Since when a search at another relay has taken it without its player coming yet.
    std::optional<std::chrono::duration<double>> takenAt;
};

}  // namespace korvane::server
