/*
 * Works out from a room's members and options whether it can be entered, which searches it fits
 * and which seat comes next.
 */
#include "server/relay/room.h"

#include <algorithm>

namespace korvane::server {

namespace {

bool isConnected(const Room::Member& member) {
    return member.peer.has_value();
}

}  // namespace

bool Room::admits() const {
    // An absent member whose time has not run out keeps everybody else out, even with seats free.
    return open && std::ssize(members) < options.maxPlayers && std::ranges::all_of(members, isConnected);
}

bool Room::answers(const wire::JoinRandom& search) const {
    const auto isListed = [this](const wire::RoomProperty& wanted) {
        return std::ranges::count(options.listedKeys, wanted.key) > 0 &&
               std::ranges::count(options.properties, wanted) > 0;
    };
    return options.visible && options.maxPlayers == search.maxPlayers &&
           std::ranges::all_of(search.properties, isListed);
}

bool Room::isDeserted() const {
    return std::ranges::none_of(members, isConnected);
}

int Room::freeSeat() const {
    // With seats 1 and 3 taken, this gives 2.
    int seat = 1;
    while (std::ranges::any_of(members, [&](const Member& member) { return member.player.seat == seat; })) ++seat;
    return seat;
}

}  // namespace korvane::server
